// Any bytes as a scenery to draw, alone and as the output of a run from
// the sample scenery. Reading ends in a picture or in the fault of a
// damaged file; a picture gives a whole document with a mark per element,
// each shown or counted in a stack, and a whole page.
#include <string>

#include "common/fault.h"
#include "harness.h"
#include "map/map_page.h"
#include "map/map_svg.h"
#include "map/picture_reader.h"
#include "support/sample_scenery.h"

namespace {

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

void check_document(const std::string& svg, size_t marks) {
  using vek::fuzz::check;
  check(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0) == 0, "no SVG document");
  check(svg.size() >= 7 && svg.compare(svg.size() - 7, 7, "</svg>\n") == 0, "an unclosed document");
  const size_t drawn = count(svg, "<g class=\"mark\"") + count(svg, "<g class=\"mark ");
  check(drawn == marks, "not one mark per element");
  // Each hidden mark is counted by a stack: the badges' counts add up. A
  // stack's class may go on with the states of its marks ("stack gone").
  size_t stacked = 0;
  for (size_t at = svg.find("<g class=\"stack"); at != std::string::npos;
       at = svg.find("<g class=\"stack", at + 1)) {
    const char after = svg[at + 15];
    if (after != '"' && after != ' ') continue;  // the group of all stacks
    const size_t text = svg.find("fill=\"#ffffff\">", svg.find("<text", at));
    check(text != std::string::npos, "a stack without its count");
    stacked += std::stoul(svg.substr(text + 15, svg.find('<', text) - text - 15));
  }
  size_t hidden = 0;
  for (size_t at = svg.find("<g class=\"mark"); at != std::string::npos;
       at = svg.find("<g class=\"mark", at + 1)) {
    const std::string tag = svg.substr(at, svg.find('>', at) - at);
    hidden += tag.find(" display=\"none\"") != std::string::npos;
  }
  check(stacked == hidden, "a hidden mark in no stack's count");
  for (char c : svg) check(static_cast<unsigned char>(c) >= 0x20 || c == '\n', "a control byte in the document");
}

void check_page(const std::string& page) {
  using vek::fuzz::check;
  check(page.rfind("<!DOCTYPE html>\n", 0) == 0, "no page");
  check(page.size() >= 8 && page.compare(page.size() - 8, 8, "</html>\n") == 0, "an unclosed page");
  check(count(page, "</script") == 2, "a script ended early");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vek;
  static const SceneryPicture source = read_picture("SRC.BGL", sample_scenery());
  const Bytes file = fuzz::as_bytes(data, size);
  try {
    const SceneryPicture picture = read_picture("OUT.BGL", file);
    check_document(map_svg(picture), picture.elements.size());
    size_t gone = 0;
    for (const MapElement& e : source.elements) {
      bool kept = false;
      for (const MapElement& f : picture.elements) kept = kept || (f.type == e.type && f.number == e.number);
      if (!kept) ++gone;
    }
    check_document(map_svg(source, picture), picture.elements.size() + gone);
    check_page(map_page(source, picture));
  } catch (const Fault& fault) {
    const bool damaged = fault.kind == FaultKind::kFatal && fault.text.rfind("Bad scenery file: ", 0) == 0;
    const bool short_file = fault.kind == FaultKind::kEarlyEnd && fault.text == "Bad source file request...";
    fuzz::check(damaged || short_file, "a fault other than a damaged or short scenery");
  }
  return 0;
}
