// --diff SOURCE OUTPUT over runs of every edit and creation: the seed
// command files of the fuzz corpora, and the command files of any folder
// in VEK_COMMAND_CORPORA (folders apart by ":", such as the corpora that
// scripts/fuzz.sh grew). The elements named are those that the tests' own
// walk of the two files finds different.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "diff/diff_fixture.h"
#include "support/diff_check.h"
#include "support/sample_scenery.h"
#include "support/seed_corpora.h"

namespace vek {
namespace {

TEST(IndependentReading, TheSeedCommandFiles) {
  int outputs = 0;
  const std::vector<Bytes> seeds = seed_command_files();
  for (size_t i = 0; i < seeds.size(); ++i) {
    const DiffCheck check = check_diff_of_run(seeds[i]);
    EXPECT_EQ("", check.failure) << "seed " << i;
    outputs += check.outputs;
  }
  // The runs that save: every command, saved twice, the copy, the comma file.
  EXPECT_GE(outputs, 4);
}

TEST(IndependentReading, TheSeedSceneriesListedAndComparedBothWays) {
  const Bytes sample = sample_scenery();
  std::vector<Bytes> sceneries = seed_sceneries();
  sceneries.push_back(before_scenery());
  sceneries.push_back(after_scenery());
  for (size_t i = 0; i < sceneries.size(); ++i) {
    EXPECT_EQ("", check_list_of_file(sceneries[i])) << "scenery " << i;
    EXPECT_EQ("", check_diff_of_files(sample, "SRC.BGL", sceneries[i], "OUT.BGL"))
        << "scenery " << i;
    EXPECT_EQ("", check_diff_of_files(sceneries[i], "OUT.BGL", sample, "SRC.BGL"))
        << "scenery " << i;
  }
}

TEST(IndependentReading, TheCorporaOfTheEnvironment) {
  const char* corpora = std::getenv("VEK_COMMAND_CORPORA");
  if (corpora == nullptr || *corpora == '\0') GTEST_SKIP() << "VEK_COMMAND_CORPORA is not set";
  std::stringstream folders(corpora);
  std::string folder;
  int files = 0, outputs = 0;
  while (std::getline(folders, folder, ':')) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const DiffCheck check = check_diff_of_run(bytes);
      ASSERT_EQ("", check.failure) << entry.path();
      ++files;
      outputs += check.outputs;
    }
  }
  std::printf("%d command files, %d outputs compared\n", files, outputs);
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace vek
