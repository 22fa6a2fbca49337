// A scenery file walked by the tests on their own: the header's section
// offsets and each record's length field, at offsets written out here
// apart from the program's tables, so that a fault there shows.
#ifndef VEK_TESTS_SUPPORT_INDEPENDENT_WALK_H_
#define VEK_TESTS_SUPPORT_INDEPENDENT_WALK_H_

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace vek {

struct WalkedElement {
  int type;
  int number;
  std::string bytes;
};

// The elements of `file` type by type, or nullopt when a record does not
// lie within it (or the file is shorter than the 34 bytes of the header).
std::optional<std::vector<WalkedElement>> walk_scenery(const std::string& file);

// (type, number, "changed" | "new" | "gone") for each element whose bytes
// differ between the walks of `before` and `after`, paired by type and
// number.
using ElementStates = std::set<std::tuple<int, int, std::string>>;
ElementStates differing_elements(const std::vector<WalkedElement>& before,
                                 const std::vector<WalkedElement>& after);

}  // namespace vek
#endif  // VEK_TESTS_SUPPORT_INDEPENDENT_WALK_H_
