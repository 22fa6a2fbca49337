// The overlay over a host in memory: every change stays in the overlay,
// later reads see it, and the host below is only read.
#include "check/overlay_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/memory_files.h"

namespace vek {
namespace {

// A host below whose writes would fail as a missing directory would.
class NoDirectory : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  // rfind with a start of 0 can match only at the front, so this is a prefix test: "NODIR\A.RPT"
  // gives kPathNotFound, while "A.RPT" gives kNone.
  HostError probe_write(const std::string& name) override {
    return name.rfind("NODIR\\", 0) == 0 ? HostError::kPathNotFound : HostError::kNone;
  }
};

class Overlay : public ::testing::Test {
 protected:
  // The test of an untouched host compares against these same two files, so a file added here must
  // be added there too.
  Overlay() { below.files = {{"OLD.BGL", "old output"}, {"SRC.BGL", "source"}}; }

  void expect_below_untouched() {
    EXPECT_EQ((std::map<std::string, Bytes>{{"OLD.BGL", "old output"}, {"SRC.BGL", "source"}}),
              below.files);
    // A call that doesn't begin with "read " gives npos rather than 0, so a write that reached the
    // host fails here even if it left the same bytes behind.
    for (const std::string& call : below.log) EXPECT_EQ(0u, call.rfind("read ", 0)) << call;
  }
  // Folds the bytes and the error into one string, so that a missing file compares as "<not
  // found>" in a single EXPECT_EQ.
  std::string read(const std::string& name) {
    Bytes bytes;
    const HostError e = overlay.read_all(name, bytes);
    if (e == HostError::kNone) return bytes;
    return std::string("<").append(fault_name(e)).append(">");
  }
  static const char* fault_name(HostError e) {
    return e == HostError::kNotFound       ? "not found"
           : e == HostError::kPathNotFound ? "no path"
                                           : "other";
  }

  MemoryFiles below;
  // The three layers are built in the order of declaration, each from the one before it, so the
  // order must stay.
  NoDirectory guarded{below};
  OverlayFiles overlay{guarded};
};

TEST_F(Overlay, ReadsPassThroughAndWritesStayAbove) {
  EXPECT_EQ("source", read("SRC.BGL"));
  EXPECT_EQ(HostError::kNone, overlay.write_all("SRC.BGL", "changed"));
  EXPECT_EQ(HostError::kNone, overlay.write_all("NEW.RPT", "report"));
  EXPECT_EQ("changed", read("SRC.BGL"));
  EXPECT_EQ("report", read("NEW.RPT"));
  // ASSERT rather than EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(nullptr, overlay.written("NEW.RPT"));
  EXPECT_EQ("report", *overlay.written("NEW.RPT"));
  // OLD.BGL can be read through the overlay but was not written there, so written gives null.
  EXPECT_EQ(nullptr, overlay.written("OLD.BGL"));
  expect_below_untouched();
}

TEST_F(Overlay, RemovedFilesReadAsMissing) {
  EXPECT_EQ(HostError::kNone, overlay.remove("OLD.BGL"));
  EXPECT_EQ("<not found>", read("OLD.BGL"));
  // The host below still holds OLD.BGL, so the overlay has to remember the removal to answer
  // kNotFound here.
  EXPECT_EQ(HostError::kNotFound, overlay.remove("OLD.BGL"));
  EXPECT_EQ(HostError::kNotFound, overlay.remove("NEVER.BGL"));
  EXPECT_EQ(HostError::kNone, overlay.write_all("OLD.BGL", "new output"));
  EXPECT_EQ("new output", read("OLD.BGL"));
  expect_below_untouched();
}

TEST_F(Overlay, WriteBesideAndRenameReplaceInMemory) {
  std::string temporary;
  EXPECT_EQ(HostError::kNone, overlay.write_beside("OLD.BGL", "complete", temporary));
  EXPECT_EQ("OLD.BGL.vek-new", temporary);
  // write_beside has put the name it chose into temporary, and the rename moves those bytes over
  // OLD.BGL and leaves nothing under the temporary name.
  EXPECT_EQ(HostError::kNone, overlay.rename(temporary, "OLD.BGL"));
  EXPECT_EQ("complete", read("OLD.BGL"));
  EXPECT_EQ("<not found>", read(temporary));
  EXPECT_EQ(HostError::kNotFound, overlay.rename("NEVER.BGL", "X.BGL"));
  expect_below_untouched();
}

TEST_F(Overlay, AFileOpenedForUpdateKeepsItsBytesAndIsRemovedAtItsEnd) {
  std::unique_ptr<OpenFile> file;
  ASSERT_EQ(HostError::kNone, overlay.open_for_update("OLD.BGL", file));
  // Three bytes replace "out" at offset 4, and the read sees them while the file is still open.
  EXPECT_EQ(HostError::kNone, file->write_at(4, "OUT"));
  EXPECT_EQ("old OUTput", read("OLD.BGL"));
  // The file has 10 bytes, so a write at 12 leaves a gap at 10 and 11 that reads as zeros, and the
  // length becomes 13.
  EXPECT_EQ(HostError::kNone, file->write_at(12, "!"));
  // The length is given because a plain literal would end at the first zero byte.
  EXPECT_EQ(std::string("old OUTput\0\0!", 13), read("OLD.BGL"));
  EXPECT_EQ(HostError::kNone, file->remove_and_close());
  EXPECT_EQ("<not found>", read("OLD.BGL"));

  std::unique_ptr<OpenFile> fresh;
  // Neither layer holds vek.xxx, so opening it for update creates an empty file.
  ASSERT_EQ(HostError::kNone, overlay.open_for_update("vek.xxx", fresh));
  EXPECT_EQ("", read("vek.xxx"));
  EXPECT_EQ(HostError::kNone, fresh->close());
  expect_below_untouched();
}

TEST_F(Overlay, ChangesMeetTheErrorsTheHostBelowForesees) {
  std::unique_ptr<OpenFile> file;
  EXPECT_EQ(HostError::kPathNotFound, overlay.open_for_update("NODIR\\vek.xxx", file));
  EXPECT_EQ(HostError::kPathNotFound, overlay.write_all("NODIR\\A.RPT", "x"));
  EXPECT_EQ(HostError::kNone, overlay.write_all("A.TMP", "x"));
  // The error comes from the new name, and a rename refused must leave the old name with its
  // bytes, as the next read shows.
  EXPECT_EQ(HostError::kPathNotFound, overlay.rename("A.TMP", "NODIR\\A.BGL"));
  EXPECT_EQ("x", read("A.TMP"));
  EXPECT_EQ(HostError::kBadName, overlay.read_all("", *std::make_unique<Bytes>()));
  expect_below_untouched();
}

}  // namespace
}  // namespace vek
