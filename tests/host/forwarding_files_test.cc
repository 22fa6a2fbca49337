// The forwarding host passes every call of the host interface on, with its
// arguments and its answer: a double built on it changes only what it
// overrides.
#include "host/forwarding_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vek {
namespace {

// Answers each call with an error of its own and notes what it was asked.
class Answering : public HostFiles {
 public:
  // Holds one line per call, the method's name followed by its string arguments, so a call sent to
  // the wrong method or with its arguments swapped shows up in the comparison.
  std::vector<std::string> calls;

  HostError read_all(const std::string& name, Bytes& out) override {
    calls.push_back("read_all " + name);
    // The four letters go into the caller's buffer; the test sees them only if the forwarding
    // hands on that same object and not a copy of it.
    out.assign(4, 'r');
    return HostError::kNotFound;
  }
  HostError write_all(const std::string& name, ByteView bytes) override {
    calls.push_back("write_all " + name + " " + std::string(bytes));
    return HostError::kPathNotFound;
  }
  HostError write_beside(const std::string& name, ByteView bytes, std::string& temporary) override {
    calls.push_back("write_beside " + name + " " + std::string(bytes));
    temporary.assign(1, 'T');
    return HostError::kBadName;
  }
  HostError open_for_update(const std::string& name, std::unique_ptr<OpenFile>& out) override {
    calls.push_back("open_for_update " + name);
    out.reset();
    return HostError::kAccess;
  }
  HostError rename(const std::string& from, const std::string& to) override {
    calls.push_back("rename " + from + " " + to);
    return HostError::kNotAFile;
  }
  HostError remove(const std::string& name) override {
    calls.push_back("remove " + name);
    return HostError::kOther;
  }
  bool same_file(const std::string& a, const std::string& b) override {
    calls.push_back("same_file " + a + " " + b);
    return true;
  }
  HostError probe_write(const std::string& name) override {
    calls.push_back("probe_write " + name);
    // This is the error write_all gives as well, so the line noted in calls is what tells the two
    // apart.
    return HostError::kPathNotFound;
  }
  std::string found_name(const std::string& name) override {
    calls.push_back("found_name " + name);
    return "found";
  }
};

TEST(ForwardingFiles, EveryCallReachesTheInnerHostWithItsAnswer) {
  Answering inner;
  ForwardingFiles forwarding(inner);
  // The calls are made through the interface, as code holding a HostFiles makes them, so it is the
  // overrides that are tested.
  HostFiles& host = forwarding;
  Bytes read;
  std::string temporary;
  std::unique_ptr<OpenFile> file;
  const struct {
    // The lambdas hold read, temporary and file by reference and run in the loop below, not while
    // the table is built. same_file and found_name return no HostError, so their rows turn the
    // expected answer into kNone and a different one into kOther.
    std::function<HostError()> call;
    HostError answer;
    const char* seen;
  } cases[] = {
      {[&] { return host.read_all("A", read); }, HostError::kNotFound, "read_all A"},
      {[&] { return host.write_all("B", "b"); }, HostError::kPathNotFound, "write_all B b"},
      {[&] { return host.write_beside("C", "c", temporary); }, HostError::kBadName,
       "write_beside C c"},
      {[&] { return host.open_for_update("D", file); }, HostError::kAccess, "open_for_update D"},
      {[&] { return host.rename("E", "F"); }, HostError::kNotAFile, "rename E F"},
      {[&] { return host.remove("G"); }, HostError::kOther, "remove G"},
      {[&] { return host.probe_write("H"); }, HostError::kPathNotFound, "probe_write H"},
      {[&] { return host.same_file("I", "J") ? HostError::kNone : HostError::kOther; },
       HostError::kNone, "same_file I J"},
      {[&] { return host.found_name("K") == "found" ? HostError::kNone : HostError::kOther; },
       HostError::kNone, "found_name K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seen);
    inner.calls.clear();
    EXPECT_EQ(c.answer, c.call());
    // The whole list is compared, so a call that reached inner twice fails just as a missing one
    // does; this needs the list emptied before each case.
    EXPECT_EQ(std::vector<std::string>{c.seen}, inner.calls);
  }
  // Checked after the loop, because the read_all and write_beside rows fill these two while it
  // runs.
  EXPECT_EQ("rrrr", read);
  EXPECT_EQ("T", temporary);
}

}  // namespace
}  // namespace vek
