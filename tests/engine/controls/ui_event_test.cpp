/*
 * Checks how long a listener lives and when it is called. A listener made with connect lasts as
 * long as its Connection, which can be moved, dropped or outlive the event. One made with add is
 * tied to a component instead, and the parameterised tests destroy that component directly or
 * through its parent before pressing a real button again.
 */
#include "engine/controls/ui_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/controls/button.h"
#include "ui_scene.h"

namespace lawh {
namespace {

TEST(UiEvent, AListenerAddedDuringACallWaitsForTheNextCall) {
  UiEvent<int> event;
  std::vector<int> seen;
  std::vector<Connection> kept;
  kept.push_back(event.connect([&](int v) {
    seen.push_back(v);
    // The count guard adds the second listener during the first call only. Invoking with 1 logs 1;
    // invoking with 2 then logs 2 and -2, in the order of connecting.
    if (event.count() == 1) kept.push_back(event.connect([&](int w) { seen.push_back(-w); }));
  }));
  event.invoke(1);
  event.invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, -2}));
}

TEST(UiEvent, AListenerMayRemoveItself) {
  UiEvent<> event;
  int calls = 0;
  // Declared before connecting so that the lambda can capture it by reference and disconnect
  // through it while the event is still calling it.
  Connection self;
  self = event.connect([&] {
    ++calls;
    self.disconnect();
  });
  event.invoke();
  event.invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.count(), 0);
}

TEST(UiEvent, AConnectionThatGoesRemovesItsListener) {
  UiEvent<> event;
  int calls = 0;
  {
    Connection scoped = event.connect([&] { ++calls; });
    event.invoke();
  }
  event.invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.count(), 0);
}

TEST(UiEvent, AConnectionOutlivingItsEventReadsAsDisconnected) {
  auto event = std::make_unique<UiEvent<>>();
  Connection connection = event->connect([] {});
  EXPECT_TRUE(connection.connected());
  event.reset();
  EXPECT_FALSE(connection.connected());
  connection.disconnect();  // harmless: nothing is left to remove
}

TEST(UiEvent, AMovedConnectionKeepsTheListenerUntilTheNewHolderGoes) {
  UiEvent<> event;
  int calls = 0;
  Connection moved;
  {
    Connection first = event.connect([&] { ++calls; });
    // After the move, first holds nothing, so its end at the closing brace must not remove the
    // listener.
    moved = std::move(first);
  }
  event.invoke();
  // Assigning an empty connection lets go of the one held before, so the second invoke reaches
  // nobody.
  moved = Connection();
  event.invoke();
  EXPECT_EQ(calls, 1);
}

// Counts its presses into a log that outlives it.
class PressLog : public Component {
 public:
  std::vector<int>* log = nullptr;
  int id = 0;
  void pressed() { log->push_back(id); }
  // Combines both numbers so one log entry proves which owner ran and what it received: id 1 with
  // value 7 gives 107.
  void pressedWith(int value) { log->push_back(id * 100 + value); }
};

// How the owner of a listener goes away before the button is pressed.
enum class OwnerGoes { ItsObjectIsDestroyed, ItsParentIsDestroyed };

class OwnedListenerTest : public testing::TestWithParam<OwnerGoes> {
 protected:
  OwnedListenerTest() : button_(ui_.box("Play", {860, 490, 200, 100}).add<Button>()) {
    // The owner sits under its own holder, apart from the button, so destroying either of the two
    // leaves the button there to be tapped.
    Object& holder = ui_.run.engine().activeScene().create("Holder");
    ownerObject_ = &holder.addChild("Owner");
    owner_ = &ownerObject_->add<PressLog>();
    owner_->log = &presses_;
    owner_->id = 1;
    ui_.run.step();
  }
  void destroyOwner() {
    // Destroying the parent takes the owner with it as a child. After this call owner_ and
    // ownerObject_ must not be used again.
    Object* doomed = GetParam() == OwnerGoes::ItsObjectIsDestroyed ? ownerObject_ : ownerObject_->parent();
    doomed->destroy();
    ui_.run.step();  // destroys take effect at the end of the frame
  }
  // The centre of the button's box: 860 + 200 / 2 = 960 and 490 + 100 / 2 = 540.
  void tapButton() { ui_.run.tap({960, 540}); }

  UiScene ui_;
  Button& button_;
  Object* ownerObject_ = nullptr;
  PressLog* owner_ = nullptr;
  std::vector<int> presses_;
};

TEST_P(OwnedListenerTest, AMemberListenerNeverRunsOnceItsOwnerIsGone) {
  button_.onClick.add(*owner_, &PressLog::pressed);
  tapButton();
  destroyOwner();
  tapButton();
  EXPECT_EQ(presses_, (std::vector<int>{1}));
  // The listener is not merely skipped: it no longer counts as connected.
  EXPECT_EQ(button_.onClick.count(), 0);
}

TEST_P(OwnedListenerTest, ALambdaListenerGetsItsOwnerAndNeverRunsOnceTheOwnerIsGone) {
  int captured = 7;
  button_.onClick.add(*owner_, [captured](PressLog& self) { self.pressedWith(captured); });
  tapButton();
  destroyOwner();
  tapButton();
  EXPECT_EQ(presses_, (std::vector<int>{107}));
}

TEST_P(OwnedListenerTest, OtherListenersStillRunAfterTheOwnerIsGone) {
  int others = 0;
  button_.onClick.add(*owner_, &PressLog::pressed);
  Connection other = button_.onClick.connect([&] { ++others; });
  // The owner goes before the first tap, so its log stays empty while the independent listener
  // still gets the press.
  destroyOwner();
  tapButton();
  EXPECT_TRUE(presses_.empty());
  EXPECT_EQ(others, 1);
  EXPECT_EQ(button_.onClick.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Owners, OwnedListenerTest,
                         testing::Values(OwnerGoes::ItsObjectIsDestroyed, OwnerGoes::ItsParentIsDestroyed));

TEST(UiEvent, AnOwnedListenerReceivesTheEventsValue) {
  UiScene ui;
  PressLog& owner = ui.run.engine().activeScene().create("Owner").add<PressLog>();
  std::vector<int> presses;
  owner.log = &presses;
  owner.id = 2;
  UiEvent<int> changed;
  changed.add(owner, &PressLog::pressedWith);
  changed.invoke(5);
  EXPECT_EQ(presses, (std::vector<int>{205}));
}

}  // namespace
}  // namespace lawh
