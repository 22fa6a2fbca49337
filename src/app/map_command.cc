/*
 * Draws the map of a scenery, alone or against the output of a run, as an SVG document or an HTML
 * page. The words are parsed and the output name is compared with the inputs before any scenery is
 * read. The whole map is then built in memory, and only a finished one is written to the named
 * file or to standard output. A fault while reading or drawing therefore ends the command before
 * anything is written.
 */
#include "app/map_command.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>

#include "app/map_notes.h"
#include "app/scenery_file.h"
#include "host/channels.h"
#include "common/fault.h"
#include "map/map_page.h"
#include "map/map_svg.h"
#include "map/picture_reader.h"
#include "scenery/scenery_format.h"

namespace vek {
namespace {

struct MapRequest {
  std::string source;
  std::optional<std::string> after;
  // The name given with -o, whether it asks for a picture or a page; unset means standard output.
  std::optional<std::string> svg;
};

// The suffix of `name` in lower case: ".svg".
std::string suffix(const std::string& name) {
  // Only the last extension counts: "a.svg.HTML" gives ".html", and a name without a dot gives an
  // empty suffix.
  std::string tail = std::filesystem::path(name).extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 0x7F can be where char is signed.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail;
}

// A name ending in ".html" or ".htm", in any letter case: the page.
bool names_a_page(const std::string& name) {
  const std::string tail = suffix(name);
  return tail == ".html" || tail == ".htm";
}

// The request, or the reason the words are not one.
std::optional<MapRequest> parse(const std::vector<std::string>& words, std::string& why) {
  MapRequest request;
  bool have_source = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--after" || word == "-o") {
      // Both options share the checks below through this reference to the field they fill.
      std::optional<std::string>& slot = word == "-o" ? request.svg : request.after;
      if (i + 1 >= words.size()) {
        why = word + " needs a file name";
        return std::nullopt;
      }
      if (slot) {
        why = word + " is given twice";
        return std::nullopt;
      }
      // The next word is taken as the name even if it starts with "-", and the increment keeps the
      // loop from reading it again as an option or a scenery.
      slot = words[++i];
    } else if (word.size() > 1 && word[0] == '-') {
      why = "unknown option " + word;
      return std::nullopt;
    } else if (have_source) {
      why = "one scenery file only (" + request.source + " and " + word + ")";
      return std::nullopt;
    } else {
      request.source = word;
      have_source = true;
    }
  }
  if (!have_source) {
    why = "no scenery file named";
    return std::nullopt;
  }
  // The map is a picture or a page: any other name would get one unseen.
  if (request.svg && suffix(*request.svg) != ".svg" && !names_a_page(*request.svg)) {
    why = "-o names the map as FILE.svg, FILE.html or FILE.htm, not " + *request.svg;
    return std::nullopt;
  }
  return request;
}

// Writes `text` beside `name` through the host and moves it onto `name`, so
// that a failed write leaves no part of a map and no earlier file lost.
bool write_file(const std::string& name, const std::string& text, Program& program) {
  HostFiles& host = program.host;
  HostError error = host.probe_write(name);
  if (error == HostError::kNotAFile) {
    const std::string other = host.locate(name).other;
    program.errors("vek --map: cannot write " + name + ": it is " +
                   (other.empty() || other == "a folder" ? "a directory" : other) + "\n");
    return false;
  }
  // The file is replaced only when the probe found no obstacle. An error from either step ends in
  // the same message below.
  if (error == HostError::kNone) error = host.replace(name, text);
  if (error != HostError::kNone) {
    program.errors("vek --map: cannot write " + name + ": " + fault_text(error) + "\n");
    return false;
  }
  return true;
}

}  // namespace

int run_map_command(const std::vector<std::string>& operands, Program& program) {
  std::string why;
  const std::optional<MapRequest> request = parse(operands, why);
  if (!request) {
    program.errors("vek --map: " + why + "\nUsage: vek --map " + std::string(kMapOption.operands) +
                   "\nTry 'vek --help' for more information.\n");
    return exit_code(ExitStatus::kUsageError);
  }
  // This must come before the map is written, or -o could destroy one of its own inputs. The host
  // compares the files, and an --after that was not given is skipped.
  if (request->svg) {
    for (const std::optional<std::string>& scenery :
         {std::optional(request->source), request->after}) {
      if (scenery && program.host.same_file(*request->svg, *scenery)) {
        program.errors("vek --map: the map would be written over the scenery " + *scenery + "\n");
        return exit_code(ExitStatus::kUsageError);
      }
    }
  }
  const std::optional<std::string> source =
      read_scenery_file(kMapOption.word, request->source, program);
  if (!source) return exit_code(ExitStatus::kFault);
  std::optional<std::string> after;
  if (request->after) {
    after = read_scenery_file(kMapOption.word, *request->after, program);
    if (!after) return exit_code(ExitStatus::kFault);
  }

  // Without -o this is false, so standard output gets the SVG document and not a page.
  const bool page = request->svg && names_a_page(*request->svg);
  std::string svg;
  // Tracks which file is being read, so that the handler below can name it: the source first, then
  // the --after file once its turn comes.
  const std::string* reading = &request->source;
  try {
    SceneryPicture before = read_picture(request->source, *source);
    if (after) {
      reading = &*request->after;
      SceneryPicture output = read_picture(*request->after, *after);
      // The notes are put into the pictures before the page is made from them. A plain SVG skips
      // this work.
      if (page) add_run_notes(before, *source, output, *after);
      svg = page ? map_page(before, output) : map_svg(before, output);
    } else {
      if (page) add_station_notes(before, *source);
      svg = page ? map_page(before) : map_svg(before);
    }
  } catch (const Fault& fault) {
    program.errors(fault.text + " in " + *reading + "\n");
    return exit_code(ExitStatus::kFault);
  }

  if (request->svg)
    return exit_code(write_file(*request->svg, svg, program) ? ExitStatus::kNormal
                                                                  : ExitStatus::kFault);
  program.out(svg);
  return exit_code(ExitStatus::kNormal);
}

}  // namespace vek
