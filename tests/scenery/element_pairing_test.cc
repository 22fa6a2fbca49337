// Pairing two sceneries' elements by type and number.
#include "scenery/element_pairing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vek {
namespace {

// "type-number state before/after" for each pair.
std::string describe(const std::vector<ElementKey>& before, const std::vector<ElementKey>& after) {
  std::string text;
  for (const ElementPair& p : pair_elements(before, after)) {
    const ElementKey& e =
        p.after >= 0 ? after[static_cast<size_t>(p.after)] : before[static_cast<size_t>(p.before)];
    const char* state = p.state == PairState::kSame      ? "same"
                        : p.state == PairState::kChanged ? "changed"
                        : p.state == PairState::kNew     ? "new"
                                                         : "gone";
    text += std::to_string(e.type) + "-" + std::to_string(e.number) + " " + state + " " +
            std::to_string(p.before) + "/" + std::to_string(p.after) + "; ";
  }
  return text;
}

TEST(ElementPairing, PairsByTypeAndNumberInTheOrderOfTheFile) {
  // Polygon 1 holds the bytes of the earlier polygon 2: no match for it.
  // Polygon 3 and the road are only in the earlier file: each comes after
  // the later file's elements of its type, ahead of the later types.
  const std::vector<ElementKey> before = {{1, 1, "navaid"}, {2, 1, "poly a"}, {2, 2, "poly b"},
                                          {2, 3, "poly c"}, {4, 1, "road"},   {5, 1, "line"}};
  const std::vector<ElementKey> after = {{1, 1, "navaid"}, {1, 2, "radio"}, {2, 1, "poly b"},
                                         {2, 2, "poly b"}, {5, 1, "line"},  {8, 1, "gates"}};
  EXPECT_EQ(
      "1-1 same 0/0; 1-2 new -1/1; 2-1 changed 1/2; 2-2 same 2/3; 2-3 gone 3/-1; "
      "4-1 gone 4/-1; 5-1 same 5/4; 8-1 new -1/5; ",
      describe(before, after));
}

TEST(ElementPairing, ALongerOrShorterRecordIsChanged) {
  // The bytes a shorter record lacks are no match for anything, zero bytes too.
  const std::vector<ElementKey> before = {
      {3, 1, "river"}, {3, 2, "river"}, {3, 3, ByteView("riv\0", 4)}};
  const std::vector<ElementKey> after = {{3, 1, "river+"}, {3, 2, "rive"}, {3, 3, "riv"}};
  EXPECT_EQ("3-1 changed 0/0; 3-2 changed 1/1; 3-3 changed 2/2; ", describe(before, after));
}

TEST(ElementPairing, EmptyLists) {
  const std::vector<ElementKey> none, some = {{4, 1, "road"}, {9, 1, "building"}};
  EXPECT_EQ("", describe(none, none));
  EXPECT_EQ("4-1 new -1/0; 9-1 new -1/1; ", describe(none, some));
  EXPECT_EQ("4-1 gone 0/-1; 9-1 gone 1/-1; ", describe(some, none));
}

}  // namespace
}  // namespace vek
