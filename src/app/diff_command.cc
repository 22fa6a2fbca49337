#include "app/diff_command.h"

#include <optional>

#include "common/channels.h"
#include "common/disk_calls.h"
#include "common/fault.h"
#include "diff/listing.h"
#include "diff/scenery_diff.h"
#include "diff/scenery_list.h"

namespace vek {
namespace {

struct Request {
  std::vector<std::string> files;
  bool json = false;
};

// The request of an option that takes `count` files, or the reason the
// words are not one.
std::optional<Request> parse(size_t count, const std::vector<std::string>& words,
                             std::string& why) {
  Request request;
  for (const std::string& word : words) {
    if (word == "--json") {
      if (request.json) {
        why = "--json is given twice";
        return std::nullopt;
      }
      request.json = true;
    } else if (word.size() > 1 && word[0] == '-') {
      why = "unknown option " + word;
      return std::nullopt;
    } else {
      request.files.push_back(word);
    }
  }
  if (request.files.size() != count) {
    why = count == 1 ? "one scenery file to list" : "two scenery files to compare";
    why += ", not " + std::to_string(request.files.size());
    return std::nullopt;
  }
  return request;
}

void usage(const Option& option, const std::string& why, Program& program) {
  const std::string word(option.word);
  program.errors("vek " + word + ": " + why + "\nUsage: vek " + word + " " +
                 std::string(option.operands) + "\nTry 'vek --help' for more information.\n");
}

// The file's bytes, or nullopt after a message to `errors`.
std::optional<Bytes> read_scenery(const Option& option, const std::string& name, Program& program) {
  Bytes bytes;
  const HostError error = disk::read_file(name, bytes);
  if (error != HostError::kNone) {
    program.errors("vek " + std::string(option.word) + ": cannot read " + name + ": " +
                   fault_text(error) + "\n");
    return std::nullopt;
  }
  return bytes;
}

// The listing of `file`, or nullopt after the fault's text, naming the file.
std::optional<Listing> listing_of(ByteView file, const std::string& name, Program& program) {
  try {
    return read_listing(file);
  } catch (const Fault& fault) {
    program.errors(fault.text + " in " + name + "\n");
    return std::nullopt;
  }
}

}  // namespace

ExitStatus run_list_command(const std::vector<std::string>& operands, Program& program) {
  std::string why;
  const std::optional<Request> request = parse(1, operands, why);
  if (!request) {
    usage(kListOption, why, program);
    return ExitStatus::kUsageError;
  }
  const std::string& name = request->files[0];
  const std::optional<Bytes> file = read_scenery(kListOption, name, program);
  if (!file) return ExitStatus::kFault;
  const std::optional<Listing> listing = listing_of(*file, name, program);
  if (!listing) return ExitStatus::kFault;
  program.out(request->json ? list_json(*listing, name) : list_text(*listing));
  return ExitStatus::kNormal;
}

ExitStatus run_diff_command(const std::vector<std::string>& operands, Program& program) {
  std::string why;
  const std::optional<Request> request = parse(2, operands, why);
  if (!request) {
    usage(kDiffOption, why, program);
    return ExitStatus::kTrouble;
  }
  const std::string& before_name = request->files[0];
  const std::string& after_name = request->files[1];
  const std::optional<Bytes> before_file = read_scenery(kDiffOption, before_name, program);
  if (!before_file) return ExitStatus::kTrouble;
  const std::optional<Bytes> after_file = read_scenery(kDiffOption, after_name, program);
  if (!after_file) return ExitStatus::kTrouble;
  const std::optional<Listing> before = listing_of(*before_file, before_name, program);
  if (!before) return ExitStatus::kTrouble;
  const std::optional<Listing> after = listing_of(*after_file, after_name, program);
  if (!after) return ExitStatus::kTrouble;
  const SceneryDiff diff = diff_sceneries(*before, *after);
  program.out(request->json ? diff_json(diff, before_name, after_name)
                            : diff_text(diff, before_name, after_name));
  return diff.same ? ExitStatus::kNormal : ExitStatus::kDiffer;
}

}  // namespace vek
