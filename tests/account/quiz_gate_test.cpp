/*
 * Plays a small quiz that stands in front of the settings screen: three words are asked and must
 * be pressed in the same order. The fixture builds a scene with the quiz showing and the settings
 * hidden, and steps once before a test reads the asked words. Presses collect in the gate's
 * answers, and the outcome follows one second later, either opening the settings or emptying the
 * answers for another try.
 */
#include "account/quiz_gate.h"

#include <gtest/gtest.h>

#include "engine/app_services.h"
#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {
namespace {

class QuizGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.engine().registerScene("S", [this](Scene& s) {
      Object& quiz = s.create("Quizui");
      Object& settings = s.create("settingui");
      settings.setActive(false);
      gate = &quiz.add<QuizGate>();
      // Two words for three questions mean that any quiz repeats at least one of them.
      gate->numbers = {"واحد", "اثنان"};
      gate->Quizui = quiz;
      gate->settingui = settings;
      gate->Screenland = true;
      gate->GetNumTxt = s.create("GetNumTxt").add<Text>();
    });
    run.start("S");
    run.step();
  }
  // The words in the order in which they have to be pressed.
  std::vector<std::string> asked() const {
    return {gate->myStringone, gate->myStringtwo, gate->myStringthree};
  }

  HeadlessRunner run;
  QuizGate* gate = nullptr;
};

TEST_F(QuizGateTest, TheThreeItemsPressedInOrderOpenTheSettingsASecondLater) {
  EXPECT_EQ(run.engine().app().orientation(), Orientation::Portrait);
  for (const std::string& item : asked()) gate->button_txt(item);
  run.stepSeconds(0.9f);
  EXPECT_FALSE(run.engine().find("settingui", true)->activeSelf());
  run.stepSeconds(0.1f);
  EXPECT_TRUE(run.engine().find("settingui", true)->activeSelf());
  EXPECT_FALSE(run.engine().find("Quizui", true)->activeSelf());
  EXPECT_EQ(run.engine().app().orientation(), Orientation::LandscapeLeft);
}

TEST_F(QuizGateTest, AWrongOrderKeepsTheSettingsClosedAndAFourthPressChangesNothing) {
  std::vector<std::string> items = asked();
  // With a two-word list, taking the other word guarantees that the first press is wrong.
  const std::string wrong = items[0] == "واحد" ? "اثنان" : "واحد";
  gate->button_txt(wrong);
  gate->button_txt(items[1]);
  gate->button_txt(items[2]);
  // The three answers are already filled, so this press must neither replace one nor shift them.
  gate->button_txt(items[0]);
  EXPECT_EQ(gate->answers(), (std::array<std::string, 3>{wrong, items[1], items[2]}));
  run.stepSeconds(1);
  EXPECT_FALSE(run.engine().find("settingui", true)->activeSelf());
  EXPECT_EQ(gate->answers(), (std::array<std::string, 3>{}));
}

TEST_F(QuizGateTest, AQuizMayAskTheSameItemMoreThanOnce) {
  bool repeated = false;
  for (int i = 0; i < 50 && !repeated; ++i) {
    gate->make_quiz();
    // Only neighbours are compared. Of the eight possible quizzes from two words, just the two
    // alternating ones have no equal neighbours, so up to 50 draws are tried.
    repeated = gate->myStringone == gate->myStringtwo || gate->myStringtwo == gate->myStringthree;
  }
  EXPECT_TRUE(repeated);
}

}  // namespace
}  // namespace lawh
