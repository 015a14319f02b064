/*
 * Keeps the index of the chosen option and builds the list afresh each time it opens. show() puts
 * a blocker and then the list on the canvas, and each item's button calls back into setValue() and
 * hide(). The setters go through set(), which clamps the index, updates the caption and then tells
 * the listeners if asked to. list_ alone decides whether the drop-down counts as expanded.
 */
#include "engine/controls/dropdown.h"

#include <algorithm>

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/object.h"

namespace lawh {

void Dropdown::setValue(int index) {
  set(index, true);
}

void Dropdown::setValueWithoutNotify(int index) {
  set(index, false);
}

// An index out of range lands on the nearest option: with three options, 7 becomes 2. Listeners
// run last, so they already find the new value() and caption.
void Dropdown::set(int index, bool notify) {
  index = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
  if (index == value_) return;
  value_ = index;
  refreshShownValue();
  if (notify) onValueChanged.invoke(value_);
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, nullptr});
  refreshShownValue();
}

// Goes back to index 0 without calling onValueChanged.
void Dropdown::clearOptions() {
  options.clear();
  value_ = 0;
  refreshShownValue();
}

void Dropdown::refreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  bool valid = value_ >= 0 && value_ < int(options.size());
  caption->text = valid ? options[value_].text : std::string();
}

void Dropdown::clicked() {
  if (expanded())
    hide();
  else
    show();
}

void Dropdown::onDisable() {
  Selectable::onDisable();
  // The list and the blocker are children of the canvas, not of this object, so they have to be
  // removed here.
  hide();
}

bool Dropdown::expanded() const {
  return list_ && !list_->destroyed();
}

void Dropdown::show() {
  Canvas* canvas = canvasOf(object());
  if (expanded() || !canvas || options.empty()) return;
  float scale = canvas->scaleFactor();
  Rect own = screenRect(object());
  Rect r{own.x / scale, own.y / scale, own.width / scale, own.height / scale};  // canvas units
  float height = itemHeight > 0 ? itemHeight : r.height;
  float listHeight = height * float(options.size());

  Object& blocker = canvas->object().addChild("Blocker");
  blocker.makeRect().stretchToParent();
  blocker.add<UiImage>().color = Color::clear();
  auto& close = blocker.add<Button>();
  close.transition = Transition::None;
  close.onClick.add(*this, &Dropdown::hide);
  blocker_ = blocker;

  Object& list = canvas->object().addChild("Dropdown List");
  RectTransform& lr = list.makeRect();
  lr.anchorMin = lr.anchorMax = {0, 0};
  // With the bottom edge at 100 and a list 160 high, 100 - 160 is below 0, so the list stands on
  // the top edge instead.
  bool fitsBelow = r.y - listHeight >= 0;
  lr.pivot = fitsBelow ? Vec2{0, 1} : Vec2{0, 0};
  lr.anchoredPosition = fitsBelow ? Vec2{r.x, r.y} : Vec2{r.x, r.y + r.height};
  lr.sizeDelta = {r.width, listHeight};
  list.add<UiImage>().color = listColor;
  for (int i = 0; i < int(options.size()); ++i) addItem(list, i, height);
  list_ = list;
}

void Dropdown::addItem(Object& list, int index, float height) {
  const OptionData& option = options[index];
  Object& item = list.addChild("Item " + std::to_string(index) + ": " + option.text);
  RectTransform& ir = item.makeRect();
  ir.anchorMin = {0, 1};
  ir.anchorMax = {1, 1};
  ir.pivot = {0.5f, 1};
  ir.anchoredPosition = {0, -height * float(index)};
  ir.sizeDelta = {0, height};
  auto& background = item.add<UiImage>();
  background.color = index == value_ ? selectedItemColor : itemColor;
  background.sprite = option.image;
  // The index is captured by value because the listener outlives this call. Tapping the option
  // already chosen calls no listener but still closes the list.
  item.add<Button>().onClick.add(*this, [index](Dropdown& self) {
    self.setValue(index);
    self.hide();
  });

  Object& label = item.addChild("Item Label");
  label.makeRect().stretchToParent();
  auto& text = label.add<Text>();
  text.text = option.text;
  text.color = itemTextColor;
  if (Text* caption = captionText.get()) {
    text.font = caption->font;
    text.fontSize = caption->fontSize;
    text.alignment = caption->alignment;
  }
  // Comes after the caption's style, so that a size set here wins over the caption's.
  if (itemFontSize > 0) text.fontSize = itemFontSize;
}

void Dropdown::hide() {
  if (Object* o = list_.get()) o->destroy();
  if (Object* o = blocker_.get()) o->destroy();
  list_ = nullptr;
  blocker_ = nullptr;
}

}  // namespace lawh
