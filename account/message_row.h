#pragma once

// One row of the conversation (a clone of the parent's or the school's row template): the speaker's
// picture and name above a speech bubble that wraps the message right to left, the time under it.
// show() fills the row and sizes it at once, so the list it joins places it in the same frame: the
// bubble (MainText's parent, MainText stretched inside it less bubblePadding) is as wide as the text up
// to maxTextWidth and as tall as its wrapped lines; the row grows to hold the name, bubble and time.
// Sizes are canvas units.

#include <memory>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Text;
class UiImage;
struct Sprite;

class MessageRow : public Component {
 public:
  Ref<UiImage> Msgimg;
  Ref<Text> MainText;  // the message, right to left, inside the bubble
  Ref<Text> Time;      // " HH:MM | YYYY-MM-DD"
  Ref<Text> whotoke;   // the speaker
  Ref<Text> Date;      // "YYYY-MM-DD"
  float maxTextWidth = 900;
  Vec2 bubblePadding{24, 22};

  static constexpr float kGap = 6;  // between the name, the bubble, the time and the row's end

  // `time` is the message's date and time as the server writes it ("YYYY-MM-DD HH:MM:SS").
  void show(std::string_view text, std::string_view time, std::string_view speaker,
            std::shared_ptr<Sprite> picture);

 private:
  void fit();
};

}  // namespace lawh
