// The marks of a run's output against its source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/pairing.h"

namespace vek {
namespace {

MapElement element(int type, int number, Bytes record) {
  MapElement e;
  e.type = type;
  e.number = number;
  e.record = std::move(record);
  return e;
}

std::string describe(const std::vector<Mark>& marks) {
  std::string text;
  for (const Mark& m : marks) {
    const char* state = m.state == MarkState::kPlain     ? "plain"
                        : m.state == MarkState::kChanged ? "changed"
                        : m.state == MarkState::kNew     ? "new"
                                                         : "gone";
    text += std::to_string(m.element->type) + "-" + std::to_string(m.element->number) + " " +
            state + "; ";
  }
  return text;
}

TEST(Pairing, ElementsPairByTypeAndNumber) {
  SceneryPicture before, after;
  before.elements = {element(1, 1, "navaid"), element(2, 1, "poly a"), element(2, 2, "poly b"),
                     element(5, 1, "line"), element(9, 1, "building")};
  // Polygon 2 changed by one byte, line 1 kept, a second navaid and a
  // gates element added, the building missing; a polygon 1 with the bytes
  // of the source's polygon 2 is no match for it. Each mark points into
  // the picture that holds its element.
  after.elements = {element(1, 1, "navaid"), element(1, 2, "radio"), element(2, 1, "poly b"),
                    element(2, 2, "poly B"), element(5, 1, "line"), element(8, 1, "gates")};
  EXPECT_EQ("1-1 plain; 1-2 new; 2-1 changed; 2-2 changed; 5-1 plain; 8-1 new; 9-1 gone; ",
            describe(pair_pictures(before, after)));
  const std::vector<Mark> marks = pair_pictures(before, after);
  EXPECT_EQ(&after.elements[0], marks[0].element);
  EXPECT_EQ(&before.elements[4], marks[6].element);
}

TEST(Pairing, PlainMarks) {
  SceneryPicture some;
  some.elements = {element(4, 1, "road"), element(6, 1, "runway")};
  EXPECT_EQ("4-1 plain; 6-1 plain; ", describe(plain_marks(some)));
}

}  // namespace
}  // namespace vek
