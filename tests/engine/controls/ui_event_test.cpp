#include "engine/controls/ui_event.h"

#include <gtest/gtest.h>

#include <vector>

namespace lawh {
namespace {

TEST(UiEvent, AListenerAddedDuringACallWaitsForTheNextCall) {
  UiEvent<int> event;
  std::vector<int> seen;
  event.add([&](int v) {
    seen.push_back(v);
    if (event.count() == 1) event.add([&](int w) { seen.push_back(-w); });
  });
  event.invoke(1);
  event.invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, -2}));
}

TEST(UiEvent, AListenerMayRemoveItself) {
  UiEvent<> event;
  int calls = 0, id = 0;
  id = event.add([&] {
    ++calls;
    event.remove(id);
  });
  event.invoke();
  event.invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.count(), 0);
}

}  // namespace
}  // namespace lawh
