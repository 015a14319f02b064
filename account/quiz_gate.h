#pragma once

// The three-item quiz in front of the settings panel: three texts drawn from `numbers` (repeats
// allowed) are asked, and the three answer buttons must be pressed in that order. After the third press
// the answer is checked 1 s later: right opens the settings panel, wrong clears `GetNumTxt`; either way
// a new quiz is drawn. Presses beyond the third change nothing.

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class Text;

class QuizGate : public Component {
 public:
  std::vector<std::string> numbers;
  Ref<Text> Quiz_txt;
  Ref<Text> a, b, c;  // the answer slots
  Ref<Text> GetNumTxt;
  std::string myStringone, myStringtwo, myStringthree;
  Ref<Object> Quizui, settingui;
  bool Screenland = false;  // back to landscape after a right answer

  void make_quiz();
  void button_txt(std::string btntext);
  void delet();
  // The answers pressed so far, in slot order ("" for an empty slot).
  const std::array<std::string, 3>& answers() const { return answers_; }

  void onEnable() override;
  void start() override;

 private:
  void drawQuiz();
  Routine check();

  std::array<std::string, 3> answers_;
  bool started_ = false;
};

}  // namespace lawh
