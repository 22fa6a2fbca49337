/*
 * Lists one scenery or compares two, as text or as JSON. Both commands take the same path: the
 * words become a request, the named files are read whole, each is parsed into a listing, and the
 * result goes to the program's output in one piece. The listings only view the file bytes, so the
 * byte buffers must stay in place until the output is made. Messages go to the error channel, and
 * each command maps a failure to its own exit status.
 */
#include "app/diff_command.h"

#include <optional>
#include <string>

#include "app/scenery_file.h"
#include "host/channels.h"
#include "common/fault.h"
#include "diff/listing.h"
#include "diff/scenery_diff.h"
#include "diff/scenery_list.h"
#include "scenery/scenery_format.h"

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
      // The flag may stand before, between or after the names, because names are gathered apart
      // from it and counted only at the end. A lone "-" is taken as a file name.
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

// The files named by `request`, read through the host as the map reads
// them, and listed; false after the message of the first that cannot be
// read or is damaged. The listings view the bytes in `files`.
bool read_listings(const Option& option, const Request& request, std::vector<Bytes>& files,
                   std::vector<Listing>& listings, Program& program) {
  // The buffers get their final number here, before any listing is made: growing the vector later
  // could move the strings and leave the listings viewing freed bytes.
  files.resize(request.files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    std::optional<Bytes> bytes = read_scenery_file(option.word, request.files[i], program);
    if (!bytes) return false;
    files[i] = std::move(*bytes);
  }
  // Parsing waits until every file is read, so with two files an unreadable second one is reported
  // before damage in the first.
  for (size_t i = 0; i < files.size(); ++i) {
    try {
      listings.push_back(read_listing(files[i]));
    } catch (const Fault& fault) {
      program.errors(fault.text + " in " + request.files[i] + "\n");
      return false;
    }
  }
  return true;
}

}  // namespace

int run_list_command(const std::vector<std::string>& operands, Program& program) {
  std::string why;
  const std::optional<Request> request = parse(1, operands, why);
  if (!request) {
    usage(kListOption, why, program);
    return exit_code(ExitStatus::kUsageError);
  }
  // Declared before the listings, so that the bytes are destroyed after the views into them.
  std::vector<Bytes> files;
  std::vector<Listing> listings;
  if (!read_listings(kListOption, *request, files, listings, program)) {
    return exit_code(ExitStatus::kFault);
  }
  const std::string& name = request->files[0];
  program.out(request->json ? list_json(listings[0], name) : list_text(listings[0]));
  return exit_code(ExitStatus::kNormal);
}

int run_diff_command(const std::vector<std::string>& operands, Program& program) {
  std::string why;
  const std::optional<Request> request = parse(2, operands, why);
  if (!request) {
    usage(kDiffOption, why, program);
    // Trouble is 2 here, for wrong words and for unreadable or damaged files alike, because 1
    // already means that the sceneries differ. The list command returns the fault status for a bad
    // file instead.
    return static_cast<int>(DiffStatus::kTrouble);
  }
  std::vector<Bytes> files;
  std::vector<Listing> listings;
  if (!read_listings(kDiffOption, *request, files, listings, program)) {
    return static_cast<int>(DiffStatus::kTrouble);
  }
  const std::string& before_name = request->files[0];
  const std::string& after_name = request->files[1];
  const SceneryDiff diff = diff_sceneries(listings[0], listings[1]);
  program.out(request->json ? diff_json(diff, before_name, after_name)
                            : diff_text(diff, before_name, after_name));
  // The status comes from the comparison itself, so it is the same for text and JSON output.
  return static_cast<int>(diff.same ? DiffStatus::kSame : DiffStatus::kDiffer);
}

}  // namespace vek
