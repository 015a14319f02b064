// What a routine's waits own is destroyed exactly once (g++ 12 destroys a lambda created inside a
// co_await expression twice; WaitUntil takes named conditions only, so that cannot happen).
#include <gtest/gtest.h>

#include <memory>

#include "engine/component.h"
#include "engine/headless_runner.h"
#include "engine/object.h"

namespace lawh {
namespace {

struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  Counted(const Counted&) { ++alive; }
  Counted(Counted&&) noexcept { ++alive; }
  ~Counted() { --alive; }
};

class Waiter : public Component {
 public:
  Routine waitUntilFlag(std::shared_ptr<bool> flag) {
    Counted c;
    auto raised = [flag, c] { return *flag; };
    co_await WaitUntil(raised);
    done = true;
  }
  bool done = false;
};

TEST(RoutineLifetime, AWaitUntilConditionIsDestroyedExactlyOnce) {
  Counted::alive = 0;
  HeadlessRunner run;
  Waiter* w = nullptr;
  run.engine().registerScene("S", [&](Scene& s) { w = &s.create("W").add<Waiter>(); });
  run.start("S");
  auto flag = std::make_shared<bool>(false);
  w->startRoutine(w->waitUntilFlag(flag));
  run.step(2);
  *flag = true;
  run.step(2);
  EXPECT_TRUE(w->done);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(flag.use_count(), 1);  // the routine let go of its copy, once
}

}  // namespace
}  // namespace lawh
