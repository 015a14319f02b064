#pragma once

// An endless curved list (with CircularListController on the same object): at awake it clones
// `listLength` boxes from the template `boxTemplate` under its object, names them "Box" + i, links them
// into a ring and hands them to the controller. Box i always shows text `contentsTxt[i]` (on its child
// "contentBox") and sprite `bgImage[i]` (on its child "bgBox"), also as it wraps. Taps on boxes 0..5
// record the box's number in `pressedBoxID`; nothing else on screen changes.
// Add it before the object's first frame, with the template registered.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Button;
class CircularListBox;
struct Sprite;

class CircularList : public Component {
 public:
  static constexpr int kActionButtons = 6;

  int listLength = 1;
  bool showBgImage = true;
  std::vector<std::shared_ptr<Sprite>> bgImage;
  std::vector<std::string> contentsTxt;
  std::string boxTemplate;
  int pressedBoxID = -1;  // the last box tapped, -1 before any

  void start() override;

  void SetTextContent(int index, std::string_view text);
  void SetImageContent(int index, std::shared_ptr<Sprite> image);
  void SetButtonEvent(int index, Button& button);
  void actionButton(int index) { pressedBoxID = index; }

  const std::vector<Ref<CircularListBox>>& boxes() const { return boxes_; }

 private:
  void createBoxes();
  void fill(int index);

  std::vector<Ref<CircularListBox>> boxes_;
  bool created_ = false;
};

}  // namespace lawh
