#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/disk_calls.h"
#include "host/disk_files.h"
#include "host/dos_names.h"
#include "support/umask.h"

namespace vek {
namespace fs = std::filesystem;
namespace {

class DosNames : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("vek_names_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "Scenery" / "Lib");
    std::ofstream(root_ / "Scenery" / "demo.bgl") << "source";
    previous_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(root_);
  }
  static std::string drives(const char* variable) {
    return std::string(variable) == "VEK_DRIVE_C" ? drive_c_ : "";
  }
  fs::path resolved(const std::string& name, HostError expected = HostError::kNone,
                    NameHost host = NameHost::kPosix) {
    fs::path out;
    unset_drive_ = "(none)";
    std::string unset;
    EXPECT_EQ(expected, resolve_dos_name(name, out, drives, host, &unset)) << name;
    if (!unset.empty()) unset_drive_ = unset;
    return out;
  }
  fs::path root_, previous_;
  std::string unset_drive_;  // what the last resolved() reported, "(none)" for nothing
  static inline std::string drive_c_;
};

TEST_F(DosNames, BackslashesAndLetterCase) {
  EXPECT_EQ(fs::path("Scenery") / "demo.bgl", resolved("SCENERY\\DEMO.BGL"));
  EXPECT_EQ(fs::path("Scenery") / "Lib" / "NEW.LIB", resolved("scenery\\LIB\\NEW.LIB"));
  EXPECT_EQ(fs::path("Scenery") / "demo.bgl", resolved("scenery/demo.BGL"));
  resolved("MISSING\\X.BGL", HostError::kPathNotFound);
  resolved("Scenery\\demo.bgl\\X", HostError::kPathNotFound);
  resolved("", HostError::kBadName);
}

TEST_F(DosNames, DriveLettersComeFromTheEnvironment) {
  drive_c_ = root_.string();
  EXPECT_EQ(root_ / "Scenery" / "demo.bgl", resolved("C:\\SCENERY\\DEMO.BGL"));
  EXPECT_EQ(root_ / "Scenery" / "demo.bgl", resolved("c:scenery\\demo.bgl"));
  EXPECT_EQ("(none)", unset_drive_);
  resolved("D:\\SCENERY\\DEMO.BGL", HostError::kPathNotFound);
  EXPECT_EQ("VEK_DRIVE_D", unset_drive_);
  drive_c_.clear();
  resolved("c:\\X", HostError::kPathNotFound);
  EXPECT_EQ("VEK_DRIVE_C", unset_drive_);
  resolved("MISSING\\X.BGL", HostError::kPathNotFound);
  EXPECT_EQ("(none)", unset_drive_);
}

// A host with drives of its own: a letter without its variable goes to the
// host as it is, one with its variable is still mapped, and letter case is
// the file system's (here a case-sensitive one).
TEST_F(DosNames, OnAHostWithDrivesTheLetterIsTheHostsOwn) {
  drive_c_ = root_.string();
  const NameHost windows = NameHost::kWindows;
  EXPECT_EQ(root_ / "Scenery" / "demo.bgl",
            resolved("C:\\Scenery\\demo.bgl", HostError::kNone, windows));
  EXPECT_EQ("D:/NEW.BGL", resolved("D:\\NEW.BGL", HostError::kNone, windows).generic_string());
  EXPECT_EQ("d:/NEW.BGL", resolved("d:/NEW.BGL", HostError::kNone, windows).generic_string());
  EXPECT_EQ("(none)", unset_drive_);
  resolved("D:\\NONE\\NEW.BGL", HostError::kPathNotFound, windows);
  EXPECT_EQ("(none)", unset_drive_);
  EXPECT_EQ(fs::path("Scenery") / "demo.bgl",
            resolved("Scenery\\demo.bgl", HostError::kNone, windows));
  EXPECT_EQ(fs::path("Scenery") / "DEMO.BGL",
            resolved("Scenery\\DEMO.BGL", HostError::kNone, windows));
  resolved("SCENERY\\demo.bgl", HostError::kPathNotFound, windows);
}

TEST_F(DosNames, ADriveWithoutItsVariableIsHintedOncePerVariable) {
  if (kThisNameHost == NameHost::kWindows) GTEST_SKIP() << "drive letters are the host's own";
  std::vector<std::string> hints;
  DiskFiles disk([&](std::string_view line) { hints.emplace_back(line); });
  Bytes bytes;
  EXPECT_EQ(HostError::kPathNotFound, disk.read_all("Q:\\FS\\A.BGL", bytes));
  EXPECT_EQ(HostError::kPathNotFound, disk.write_all("q:\\FS\\B.BGL", "x"));
  EXPECT_EQ(HostError::kPathNotFound, disk.read_all("NONE\\A.BGL", bytes));
  EXPECT_EQ(HostError::kPathNotFound, disk.remove("R:A.BGL"));
  EXPECT_EQ((std::vector<std::string>{
                "drive Q: is not mapped: set VEK_DRIVE_Q to the directory that stands for it",
                "drive R: is not mapped: set VEK_DRIVE_R to the directory that stands for it"}),
            hints);
}

TEST_F(DosNames, SameFileSeesThroughSpellings) {
  DiskFiles disk;
  EXPECT_TRUE(disk.same_file("Scenery\\demo.bgl", "SCENERY\\DEMO.BGL"));
  EXPECT_TRUE(disk.same_file("Scenery\\demo.bgl", ".\\Scenery\\Lib\\..\\demo.bgl"));
  EXPECT_TRUE(disk.same_file("Scenery\\new.bgl", "Scenery\\.\\new.bgl"));
  EXPECT_FALSE(disk.same_file("Scenery\\demo.bgl", "Scenery\\other.bgl"));
  // A host learns a folder once: the link, made now, is seen by a new one.
  fs::create_symlink(root_ / "Scenery" / "demo.bgl", root_ / "link.bgl");
  EXPECT_TRUE(DiskFiles().same_file("LINK.BGL", "Scenery\\demo.bgl"));
  // A name that is a link, spelled as it stands: where it leads counts.
  DiskFiles spelled;
  EXPECT_TRUE(spelled.same_file("link.bgl", "Scenery\\demo.bgl"));
  EXPECT_FALSE(spelled.same_file("link.bgl", "Scenery\\other.bgl"));
  // Names of no file yet: the same where their folders are one.
  fs::create_directory_symlink(root_ / "Scenery", root_ / "linked");
  EXPECT_TRUE(DiskFiles().same_file("linked\\new.bgl", "Scenery\\new.bgl"));
  EXPECT_FALSE(DiskFiles().same_file("linked\\new.bgl", "Scenery\\new2.bgl"));
}

TEST_F(DosNames, FilesReadWriteAndRemove) {
  DiskFiles disk;
  Bytes bytes;
  EXPECT_EQ(HostError::kNone, disk.read_all("SCENERY\\DEMO.BGL", bytes));
  EXPECT_EQ("source", bytes);
  EXPECT_EQ(HostError::kNotFound, disk.read_all("SCENERY\\NONE.BGL", bytes));
  EXPECT_FALSE(fs::exists(root_ / "Scenery" / "NONE.BGL"));
  EXPECT_EQ(HostError::kPathNotFound, disk.read_all("NONE\\X", bytes));
  {
    std::unique_ptr<OpenFile> patch;
    ASSERT_EQ(HostError::kNone, disk.open_for_update("P.XXX", patch));
    EXPECT_EQ(HostError::kNone, patch->write_at(3, "ab"));
    EXPECT_EQ(HostError::kNone, patch->write_at(0, "x"));
    EXPECT_EQ(HostError::kNone, patch->close());
  }
  EXPECT_EQ(HostError::kNone, disk.read_all("p.xxx", bytes));
  EXPECT_EQ(Bytes("x\0\0ab", 5), bytes);
  {
    std::unique_ptr<OpenFile> patch;
    ASSERT_EQ(HostError::kNone, disk.open_for_update("p.xxx", patch));
    EXPECT_EQ(HostError::kNone, patch->write_at(1, "y"));
    EXPECT_EQ(HostError::kNone, patch->close());
  }
  EXPECT_EQ(HostError::kNone, disk.read_all("P.XXX", bytes));
  EXPECT_EQ(Bytes("xy\0ab", 5), bytes);
  {
    std::unique_ptr<OpenFile> patch;
    ASSERT_EQ(HostError::kNone, disk.open_for_update("P.XXX", patch));
    EXPECT_EQ(HostError::kNone, patch->remove_and_close());
  }
  EXPECT_EQ(HostError::kNotFound, disk.read_all("P.XXX", bytes));
  std::string temporary;
  EXPECT_EQ(HostError::kNone, disk.write_beside("Scenery\\NEW.BGL", "new", temporary));
  EXPECT_EQ(HostError::kNone, disk.rename(temporary, "Scenery\\NEW.BGL"));
  EXPECT_EQ(HostError::kNone, disk.read_all("SCENERY\\new.bgl", bytes));
  EXPECT_EQ("new", bytes);
  EXPECT_EQ(HostError::kNone, disk.write_all("Out.BGL", "new"));
  EXPECT_EQ(HostError::kNone, disk.rename("OUT.BGL", "Final.bgl"));
  EXPECT_TRUE(fs::exists(root_ / "Final.bgl"));
  EXPECT_EQ(HostError::kNone, disk.remove("FINAL.BGL"));
  EXPECT_EQ(HostError::kNotFound, disk.remove("FINAL.BGL"));
  EXPECT_EQ(HostError::kPathNotFound, disk.write_all("NONE\\X", "x"));
}

// What a name leads to is learnt once; what the run makes or removes in
// the folder is seen by every name it may change, in any letter case.
TEST_F(DosNames, NamesFollowWhatTheRunMakesAndRemoves) {
  std::ofstream("Out.bgl") << "first";
  std::ofstream("OUT.BGL") << "upper";
  DiskFiles disk;
  Bytes bytes;
  // A name that led nowhere finds an entry made in another letter case.
  EXPECT_EQ(HostError::kNotFound, disk.read_all("p.xxx", bytes));
  ASSERT_EQ(HostError::kNone, disk.write_all("P.XXX", "made"));
  EXPECT_EQ(HostError::kNone, disk.read_all("p.xxx", bytes));
  EXPECT_EQ("made", bytes);
  // A name that led to a removed entry finds the next in name order.
  EXPECT_EQ(HostError::kNone, disk.read_all("out.bgl", bytes));
  EXPECT_EQ("upper", bytes);
  ASSERT_EQ(HostError::kNone, disk.remove("OUT.BGL"));
  EXPECT_EQ(HostError::kNone, disk.read_all("out.bgl", bytes));
  EXPECT_EQ("first", bytes);
  // Entries of other names leave a name as it was learnt.
  ASSERT_EQ(HostError::kNone, disk.replace("OTHER.BGL", "other"));
  EXPECT_EQ(HostError::kNone, disk.read_all("out.bgl", bytes));
  EXPECT_EQ("first", bytes);
  EXPECT_EQ(HostError::kNotFound, disk.read_all("none.bgl", bytes));
}

// The disk itself: its failures, the files the program names itself, and
// runs that share a patch file.
class RealDisk : public DosNames {};

// The disk's own failures, as the host reports them: a directory where a
// file should be, a device that takes no byte, a file that cannot be read.
TEST_F(RealDisk, FailuresOfTheDiskAreHostErrors) {
  DiskFiles disk;
  Bytes bytes;
  EXPECT_EQ(HostError::kNotAFile, disk.read_all("SCENERY", bytes));
  EXPECT_EQ(HostError::kAccess, disk.write_all("Scenery\\Lib", "x"));
  EXPECT_EQ(HostError::kNotAFile, disk.remove("SCENERY\\LIB"));
  EXPECT_TRUE(fs::is_directory(root_ / "Scenery" / "Lib"));
  EXPECT_EQ(HostError::kNotAFile, disk.read_all("/dev/null", bytes));
  ASSERT_EQ(0, ::symlink("Scenery", "folder link"));
  EXPECT_EQ(HostError::kNotAFile, disk.remove("folder link"));
  EXPECT_TRUE(fs::is_symlink("folder link"));
  EXPECT_EQ(HostError::kNotFound, disk.rename("NONE.BGL", "Other.bgl"));
  EXPECT_EQ(HostError::kDiskFull, disk.write_all("/dev/full", "x"));  // ENOSPC
  EXPECT_EQ(HostError::kOther, disk.read_all("/proc/self/mem", bytes));  // EIO at offset 0
  std::unique_ptr<OpenFile> patch;
  EXPECT_EQ(HostError::kAccess, disk.open_for_update("Scenery", patch));
  EXPECT_EQ(nullptr, patch);
  std::string temporary = "before";
  EXPECT_EQ(HostError::kPathNotFound, disk.write_beside("NONE\\X.BGL", "x", temporary));
  EXPECT_EQ("", temporary);
}

// A name holding a NUL byte reaches no call of the host: every call
// refuses it, and the file its first part names is neither read, written
// nor removed.
TEST_F(RealDisk, ANameHoldingANulByteIsABadName) {
  DiskFiles disk;
  const std::string cut("Scenery\\demo.bgl\0.OLD", 21);
  const std::string in_folder("Scenery\0X\\NEW.BGL", 17);
  Bytes bytes = "kept";
  for (const std::string& name : {cut, in_folder}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(HostError::kBadName, disk.read_all(name, bytes));
    EXPECT_EQ(HostError::kBadName, disk.write_all(name, "x"));
    std::string temporary = "before";
    EXPECT_EQ(HostError::kBadName, disk.write_beside(name, "x", temporary));
    EXPECT_EQ("", temporary);
    std::unique_ptr<OpenFile> patch;
    EXPECT_EQ(HostError::kBadName, disk.open_for_update(name, patch));
    EXPECT_EQ(nullptr, patch);
    EXPECT_EQ(HostError::kBadName, disk.rename(name, "OTHER.BGL"));
    EXPECT_EQ(HostError::kBadName, disk.rename("Scenery\\demo.bgl", name));
    EXPECT_EQ(HostError::kBadName, disk.remove(name));
    EXPECT_EQ(HostError::kBadName, disk.probe_write(name));
    EXPECT_FALSE(disk.same_file(name, "Scenery\\demo.bgl"));
  }
  // The calls on host paths, which the map uses, refuse it too.
  const fs::path host_cut = fs::path(std::string("Scenery/demo.bgl\0.OLD", 21));
  EXPECT_EQ(HostError::kBadName, disk::read_file(host_cut, bytes));
  EXPECT_EQ(HostError::kBadName, disk::write_file(host_cut, "x"));
  EXPECT_EQ(HostError::kBadName, disk::remove_file(host_cut));
  std::string leaf;
  EXPECT_EQ(HostError::kBadName,
            disk::create_new_file("Scenery", std::string("demo.bgl\0", 9), "x", leaf));
  EXPECT_EQ("", leaf);
  EXPECT_EQ("kept", bytes);
  std::ifstream source(root_ / "Scenery" / "demo.bgl");
  EXPECT_EQ("source", std::string(std::istreambuf_iterator<char>(source), {}));
  EXPECT_EQ((std::set<std::string>{"Lib", "demo.bgl"}), [&] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "Scenery")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }());
  EXPECT_EQ(1, std::distance(fs::directory_iterator(root_), fs::directory_iterator()));
}

mode_t permissions(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(0, lstat(path.c_str(), &status)) << path;
  return status.st_mode & 07777;
}

// The temporary of "save": beside the output, a new name each time, the
// permissions of any new file, the bytes in it.
TEST_F(RealDisk, WriteBesideMakesANewFileNextToTheName) {
  const Umask mask(002);
  DiskFiles disk;
  std::string first, second;
  ASSERT_EQ(HostError::kNone, disk.write_beside("scenery\\NEW.BGL", "new", first));
  ASSERT_EQ(HostError::kNone, disk.write_beside("scenery\\NEW.BGL", "newer", second));
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    EXPECT_EQ(0u, name.rfind("scenery\\NEW.BGL.vek-", 0)) << name;
    EXPECT_EQ(std::string::npos, name.find_first_of("/", 0)) << name;
  }
  const fs::path made = root_ / "Scenery" / first.substr(std::string("scenery\\").size());
  EXPECT_EQ(0664u, permissions(made));
  Bytes bytes;
  EXPECT_EQ(HostError::kNone, disk.read_all(second, bytes));
  EXPECT_EQ("newer", bytes);
  EXPECT_EQ(HostError::kNone, disk.rename(first, "Scenery\\NEW.BGL"));
  EXPECT_EQ(HostError::kNone, disk.remove(second));
  EXPECT_EQ(std::set<std::string>({"NEW.BGL", "demo.bgl", "Lib"}), [&] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "Scenery")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }());
}

// What lies at the patch file's name and is not a regular file is
// replaced by one; what a link leads to stays as it was.
TEST_F(RealDisk, ThePatchFileIsNeverOpenedThroughALink) {
  std::ofstream(root_ / "target") << "precious";
  fs::create_symlink(root_ / "target", root_ / "vek.xxx");
  fs::create_symlink(root_ / "nothing", root_ / "dangling.xxx");
  ASSERT_EQ(0, mkfifo((root_ / "pipe.xxx").c_str(), 0666));
  DiskFiles disk;
  const std::pair<const char*, const char*> names[] = {
      {"VEK.XXX", "vek.xxx"}, {"dangling.xxx", "dangling.xxx"}, {"PIPE.xxx", "pipe.xxx"}};
  for (const auto& [name, entry] : names) {
    std::unique_ptr<OpenFile> patch;
    ASSERT_EQ(HostError::kNone, disk.open_for_update(name, patch)) << name;
    EXPECT_EQ(HostError::kNone, patch->write_at(0, "copies"));
    EXPECT_EQ(HostError::kNone, patch->close());
    Bytes bytes;
    EXPECT_EQ(HostError::kNone, disk.read_all(name, bytes));
    EXPECT_EQ("copies", bytes) << name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root_ / entry))) << name;
  }
  Bytes target;
  EXPECT_EQ(HostError::kNone, disk.read_all("target", target));
  EXPECT_EQ("precious", target);
  EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / "nothing")));
}

// A second run that names a patch file held by another waits, says so
// once, and goes on when the first has ended: with a new file when the
// first removed it, with the first's bytes when it kept them.
TEST_F(RealDisk, ASecondRunWaitsForThePatchFile) {
  for (const bool removed : {true, false}) {
    DiskFiles first;
    std::unique_ptr<OpenFile> held;
    ASSERT_EQ(HostError::kNone, first.open_for_update("VEK.XXX", held));
    ASSERT_EQ(HostError::kNone, held->write_at(0, "first run"));

    std::vector<std::string> hints;
    std::promise<void> said;
    DiskFiles second([&](std::string_view line) {
      hints.emplace_back(line);
      said.set_value();
    });
    std::unique_ptr<OpenFile> next;
    HostError opened = HostError::kOther;
    std::thread run([&] { opened = second.open_for_update("vek.xxx", next); });
    said.get_future().wait();
    EXPECT_EQ(HostError::kNone, removed ? held->remove_and_close() : held->close());
    run.join();
    ASSERT_EQ(HostError::kNone, opened);
    EXPECT_EQ(std::vector<std::string>{"waiting for another run using VEK.XXX"}, hints);
    EXPECT_EQ(HostError::kNone, next->write_at(0, "2"));
    EXPECT_EQ(HostError::kNone, next->close());
    Bytes bytes;
    EXPECT_EQ(HostError::kNone, second.read_all("VEK.XXX", bytes));
    EXPECT_EQ(removed ? "2" : "2irst run", bytes);
    EXPECT_EQ(HostError::kNone, second.remove("VEK.XXX"));
  }
}

}  // namespace
}  // namespace vek
