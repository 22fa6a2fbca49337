#include "common/scope_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vek {
namespace {

TEST(OnFault, UndoesOnlyWhenTheScopeIsLeftByAFault) {
  int undone = 0;
  {
    const OnFault guard([&] { ++undone; });
  }
  EXPECT_EQ(0, undone);
  try {
    const OnFault guard([&] { ++undone; });
    throw std::runtime_error("fault");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(1, undone);
  // A guard made while a fault is already on its way undoes only for a
  // fault of its own scope.
  try {
    struct Unwinding {
      int& undone;
      ~Unwinding() {
        const OnFault inner([&] { ++undone; });
      }
    } unwinding{undone};
    throw std::runtime_error("fault");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(1, undone);
}

}  // namespace
}  // namespace vek
