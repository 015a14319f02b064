#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"

namespace lawh {
namespace {

// Writes every lifecycle call it receives into a shared journal.
class Journal : public Component {
 public:
  explicit Journal(std::vector<std::string>& out, std::string name = "c") : out_(out), name_(std::move(name)) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

 private:
  void note(const char* what) { out_.push_back(name_ + "." + what); }
  std::vector<std::string>& out_;
  std::string name_;
};

TEST(Lifecycle, RunsInTheDocumentedOrderAcrossTheFirstFrameAndDestruction) {
  HeadlessRunner run;
  std::vector<std::string> journal;
  run.engine().registerScene("S", [&](Scene& s) { s.create("A").add<Journal>(journal); });
  run.start("S");  // built at the end of frame 1
  EXPECT_EQ(journal, (std::vector<std::string>{"c.awake", "c.onEnable"}));

  journal.clear();
  run.step(3);  // four frames of 1/60 s so far: 0.0667 s hold three fixed steps of 1/50 s
  // Frame 2 holds the first fixed step (0.033 s >= 0.02 s).
  std::vector<std::string> firstFrame(journal.begin(), journal.begin() + 4);
  EXPECT_EQ(firstFrame, (std::vector<std::string>{"c.start", "c.fixedUpdate", "c.update", "c.lateUpdate"}));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.fixedUpdate"), 3);

  journal.clear();
  run.find("A")->destroy();
  run.step();
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[journal.size() - 2], "c.onDisable");
  EXPECT_EQ(journal.back(), "c.onDestroy");
  EXPECT_EQ(run.find("A"), nullptr);
}

}  // namespace
}  // namespace lawh
