// The console on the process's standard output: everything in order, and
// a write that fails at any block is the console's failure to the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/console.h"

namespace vek {
namespace {
namespace fs = std::filesystem;

// Standard output goes to `path` while this lives.
class StandardOutputTo {
 public:
  explicit StandardOutputTo(const fs::path& path) : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    EXPECT_GE(fd, 0) << path;
    dup2(fd, STDOUT_FILENO);
    close(fd);
  }
  ~StandardOutputTo() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

class HostConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = fs::temp_directory_path() /
            ("vek_console_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove(file_);
  }
  void TearDown() override { fs::remove(file_); }
  std::string written() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path file_;
};

TEST_F(HostConsoleTest, WritesEveryBlockInOrder) {
  const std::string block(70000, 'b');
  {
    StandardOutputTo out(file_);
    HostConsole console;
    console.write("a");
    console.write(block);
    console.write("c\n");
    EXPECT_TRUE(console.flush());
  }
  EXPECT_EQ("a" + block + "c\n", written());
}

TEST_F(HostConsoleTest, AFullDeviceFailsTheLastFlush) {
  StandardOutputTo out("/dev/full");
  HostConsole console;
  console.write(" VEK\n");
  EXPECT_FALSE(console.flush());
}

// A 64 KiB block that could not be written midway: the console stays
// failed, and nothing after the lost block is written as if it followed.
TEST_F(HostConsoleTest, ABlockLostMidwayIsRemembered) {
  HostConsole console;
  {
    StandardOutputTo full("/dev/full");
    console.write(std::string(70000, 'x'));
  }
  StandardOutputTo out(file_);
  console.write("after\n");
  EXPECT_FALSE(console.flush());
  EXPECT_FALSE(console.flush());
  EXPECT_EQ("", written());
}

}  // namespace
}  // namespace vek
