/*
 * Reads the elements of a scenery straight from its bytes and compares two such readings.
 * walk_scenery numbers the elements from 1 within each type and gives up on the whole file at the
 * first offset or length that leads outside it. differing_elements pairs elements by type and
 * number, not by content.
 */
#include "support/independent_walk.h"

#include <map>
#include <utility>

namespace vek {
namespace {

int byte(const std::string& file, size_t offset) {
  return offset < file.size() ? static_cast<unsigned char>(file[offset]) : 0;
}

// Low byte first: 34 12 in hex reads as 0x1234. Bytes past the end read as 0.
int word(const std::string& file, size_t offset) {
  return byte(file, offset) | byte(file, offset + 1) << 8;
}

}  // namespace

std::optional<std::vector<WalkedElement>> walk_scenery(const std::string& file) {
  if (file.size() < 34) return std::nullopt;
  std::vector<WalkedElement> elements;
  for (int type = 1; type <= 9; ++type) {
    // The section offset of type t is the 16-bit word at offset 2t + 6.
    size_t at = static_cast<size_t>(word(file, static_cast<size_t>(2 * type + 6)));
    for (int number = 1;; ++number) {
      if (at >= file.size()) return std::nullopt;
      // Tested before the length is read, since the end mark may be the last byte of the file.
      if (byte(file, at) == 'y') break;
      int length = word(file, at + 1);
      if (length >= 0x8000) length -= 0x10000;
      // The length is signed, so 0xFFFE is -2 and refused. A minimum of 1 keeps the walk moving
      // forward.
      if (length < 1 || at + static_cast<size_t>(length) > file.size()) return std::nullopt;
      elements.push_back({type, number, file.substr(at, static_cast<size_t>(length))});
      at += static_cast<size_t>(length);
    }
  }
  return elements;
}

ElementStates differing_elements(const std::vector<WalkedElement>& before,
                                 const std::vector<WalkedElement>& after) {
  // The maps point into the two vectors, so no element bytes are copied. Inserting X between A and
  // B gives number 2 as "changed" and number 3 as "new".
  std::map<std::pair<int, int>, const std::string*> earlier, later;
  for (const WalkedElement& e : before) earlier[{e.type, e.number}] = &e.bytes;
  for (const WalkedElement& e : after) later[{e.type, e.number}] = &e.bytes;
  ElementStates states;
  for (const auto& [key, bytes] : later) {
    const auto found = earlier.find(key);
    if (found == earlier.end()) {
      states.insert({key.first, key.second, "new"});
    } else if (*found->second != *bytes) {
      states.insert({key.first, key.second, "changed"});
    }
  }
  for (const auto& [key, bytes] : earlier) {
    if (later.count(key) == 0) states.insert({key.first, key.second, "gone"});
  }
  return states;
}

}  // namespace vek
