/*
 * Builds the ring of boxes once, at start: one pass creates and wires them, one links neighbours,
 * and a last one fills and enables them. The controller receives the whole vector before a box is
 * enabled, because CircularListBox::start asks it for a track sized by that vector. The text and
 * image setters can be called later and ignore an index outside the ring.
 */
#include "widgets/circular_list.h"

#include <string>

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "widgets/circular_list_box.h"
#include "widgets/circular_list_controller.h"
#include "widgets/make_arabic.h"

namespace lawh {

void CircularList::start() {
  if (created_) return;
  created_ = true;
  createBoxes();
}

void CircularList::createBoxes() {
  auto* controller = object().get<CircularListController>();
  for (int i = 0; i < listLength; ++i) {
    // When the template yields no object, a plain child stands in, so the ring still has
    // listLength boxes.
    Object* made = engine().templates().instantiate(boxTemplate, object().scene(), &object());
    Object& box = made ? *made : object().addChild("Box");
    box.setName("Box" + std::to_string(i));
    auto& content = box.add<CircularListBox>();
    content.setEnabled(false);
    content.listBoxID = i;
    content.controller = controller;
    content.button = box.get<Button>() ? box.get<Button>() : &box.add<Button>();
    boxes_.push_back(&content);
  }
  const int n = int(boxes_.size());
  for (int i = 0; i < n; ++i) {
    // Adding n keeps the left side from going negative: with n = 5, box 0 gets (0 + 4) % 5 = 4. A
    // single box links to itself.
    boxes_[i]->lastListBox = boxes_[(i + n - 1) % n];
    boxes_[i]->nextListBox = boxes_[(i + 1) % n];
  }
  if (controller) controller->listBoxes = boxes_;
  for (int i = 0; i < n; ++i) {
    fill(i);
    boxes_[i]->setEnabled(true);
  }
}

void CircularList::fill(int index) {
  // A list shorter than the ring leaves the remaining boxes with the caption their template gave
  // them.
  if (index < int(contentsTxt.size())) SetTextContent(index, contentsTxt[index]);
  Object& box = boxes_[index]->object();
  if (Object* bg = box.find("bgBox")) {
    if (auto* image = bg->get<UiImage>()) {
      image->setEnabled(showBgImage);
      if (index < int(bgImage.size())) image->sprite = bgImage[index];
    }
  }
  if (index < kActionButtons && boxes_[index]->button) SetButtonEvent(index, *boxes_[index]->button);
}

void CircularList::SetTextContent(int index, std::string_view text) {
  if (index < 0 || index >= int(boxes_.size())) return;
  if (Object* caption = boxes_[index]->object().find("contentBox"))
    if (auto* arabic = caption->get<MakeArabic>()) {
      // The field is set too, because MakeArabic::start shows ArabicText and would otherwise
      // replace this text.
      arabic->ArabicText = std::string(text);
      arabic->SetText(text);
    }
}

void CircularList::SetImageContent(int index, std::shared_ptr<Sprite> image) {
  if (index < 0 || index >= int(boxes_.size())) return;
  if (Object* bg = boxes_[index]->object().find("bgBox"))
    if (auto* ui = bg->get<UiImage>()) ui->sprite = std::move(image);
}

void CircularList::SetButtonEvent(int index, Button& button) {
  button.onClick.add(*this, [index](CircularList& self) { self.actionButton(index); });
}

}  // namespace lawh
