#pragma once

// The narration's words under the picture, so a parent can read along: while the narration channel
// plays a clip that has a line here, the caption shows that line (wrapped, right to left) on its
// panel; otherwise the panel is hidden.

#include <functional>
#include <map>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Text;

class StoryCaption : public Component {
 public:
  // Editor fields: the text (on the panel it shows and hides) and the lines, by clip name, as typed.
  Ref<Text> Caption;
  std::map<std::string, std::string, std::less<>> Lines;

  void update() override;

 private:
  const std::string* lineNow() const;

  std::string shown_;
};

}  // namespace lawh
