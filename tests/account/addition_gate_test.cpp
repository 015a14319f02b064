/*
 * Tests the gate that lets a grown-up on after an addition problem. GenerateEq sets the two
 * numbers and correctAnswer, the test writes into inputResult, and ConfirmResult either opens what
 * lies behind the gate or sets a new problem. The account screens lie there by default; askFor
 * puts another action in their place for one pass, and ClosePopup drops it.
 */
#include "account/addition_gate.h"

#include <gtest/gtest.h>

#include "account/registration_system.h"
#include "engine/controls/input_field.h"
#include "engine/controls/text.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"
#include "support/account_screens.h"

namespace lawh {
namespace {

class AdditionGateTest : public AccountScreensTest {
 protected:
  void SetUp() override {
    AccountScreensTest::SetUp();
    buildScreens();
    Object& o = run.engine().activeScene().create("Gate");
    gate = &o.add<AdditionGate>();
    gate->parentGO = o;
    gate->inputResult = o.add<InputField>();
    gate->txtNum1 = run.engine().activeScene().create("txtNum1").add<Text>();
    gate->txtNum2 = run.engine().activeScene().create("txtNum2").add<Text>();
    gate->openlogin = *reg;
    run.step();
  }
  int shownNumber(const Ref<Text>& t) { return std::stoi(shown(t)); }
  AdditionGate* gate = nullptr;
};

TEST_F(AdditionGateTest, EachNumberLiesFrom8To24SoTheSumLiesFrom16To48) {
  int smallest = 100, largest = 0;
  // 2000 rounds give 4000 numbers over the 17 values from 8 to 24, so with even draws both ends
  // are practically sure to turn up.
  for (int i = 0; i < 2000; ++i) {
    gate->GenerateEq();
    const int first = shownNumber(gate->txtNum1), second = shownNumber(gate->txtNum2);
    ASSERT_EQ(gate->correctAnswer, first + second);
    smallest = std::min({smallest, first, second});
    largest = std::max({largest, first, second});
  }
  EXPECT_EQ(smallest, 8);
  EXPECT_EQ(largest, 24);
}

TEST_F(AdditionGateTest, OnlyTheSumWrittenExactlyOpensTheAccountScreens) {
  struct Case {
    std::string typed;  // "#" stands for the sum
    bool opens;
  } cases[] = {{"#", true}, {" #", false}, {"0#", false}, {"# ", false}, {"", false}};
  for (const Case& c : cases) {
    gate->GenerateEq();
    const int sum = gate->correctAnswer;
    std::string typed = c.typed;
    // With a sum of 30, "0#" becomes "030" and " #" becomes " 30". Both equal 30 when read as
    // numbers, so comparing by value instead of by text would fail these cases.
    if (auto at = typed.find('#'); at != std::string::npos) typed.replace(at, 1, std::to_string(sum));
    reg->WelcomeUI->setActive(false);
    gate->inputResult->setText(typed);
    gate->ConfirmResult();
    EXPECT_EQ(isShown("WelcomeUI"), c.opens) << "'" << typed << "'";
    EXPECT_EQ(isShown("Gate"), !c.opens) << "'" << typed << "'";
    if (!c.opens) {
      EXPECT_EQ(gate->inputResult->text(), "") << "a new problem";
    }
    // A right answer hides the gate, so it is shown again for the next case.
    gate->parentGO->setActive(true);
  }
}

TEST_F(AdditionGateTest, AnotherGrownUpActionRunsOnceInsteadOfTheAccountScreens) {
  int runs = 0;
  gate->askFor([&] { ++runs; });
  gate->inputResult->setText("0");  // wrong: a new problem, the action still waits
  gate->ConfirmResult();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(isShown("Gate"));
  reg->WelcomeUI->setActive(false);
  // The sum is read again here because the wrong answer above replaced the problem.
  gate->inputResult->setText(std::to_string(gate->correctAnswer));
  gate->ConfirmResult();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(isShown("WelcomeUI"));
  // The next pass through the gate leads to the account screens again.
  gate->GenerateEq();
  gate->inputResult->setText(std::to_string(gate->correctAnswer));
  gate->ConfirmResult();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(isShown("WelcomeUI"));
}

TEST_F(AdditionGateTest, ClosingTheGateDropsTheWaitingAction) {
  int runs = 0;
  gate->askFor([&] { ++runs; });
  gate->ClosePopup();
  gate->GenerateEq();
  gate->inputResult->setText(std::to_string(gate->correctAnswer));
  gate->ConfirmResult();
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace lawh
