#pragma once

// A drop-down: shows the chosen option's text in `captionText`; a tap opens the list of options below
// it (above it when there is no room below), one button per option, the chosen one highlighted. A tap
// on an option chooses it and closes the list; a tap anywhere else closes the list.
//
// The list is built on the drop-down's canvas, above everything drawn there: a full-canvas transparent
// "Blocker" and the "Dropdown List" with children "Item <i>: <text>" (each an Image, a Button and a
// child "Item Label" Text). Option texts are drawn as given (shape Arabic before adding it).

#include <memory>
#include <string>
#include <vector>

#include "engine/controls/selectable.h"
#include "engine/controls/ui_event.h"
#include "engine/render/texture.h"

namespace lawh {

class Text;
class Object;

class Dropdown : public Selectable {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;  // may be null
  };

  std::vector<OptionData> options;
  Ref<Text> captionText;  // may be null
  UiEvent<int> onValueChanged;

  // The list's look. Sizes in canvas units; 0 takes the drop-down's height and the caption's font size.
  float itemHeight = 0;
  int itemFontSize = 0;
  Color listColor = Color::white();
  Color itemColor = Color::white();
  Color selectedItemColor = Color::rgb255(220, 220, 220);
  Color itemTextColor = Color::black();

  // The chosen option's index (0 while there are no options).
  int value() const { return value_; }
  // Clamps to the options; calls the listeners when the value changes.
  void setValue(int index);
  void setValueWithoutNotify(int index);
  void addOptions(const std::vector<std::string>& texts);
  void clearOptions();
  // Shows the chosen option's text in the caption (after the options changed).
  void refreshShownValue();

  void show();
  void hide();
  bool expanded() const;
  Object* list() const { return list_.get(); }

  void start() override { refreshShownValue(); }
  void onDisable() override;

 protected:
  void clicked() override;

 private:
  void set(int index, bool notify);
  void addItem(Object& list, int index, float height);

  int value_ = 0;
  Ref<Object> list_;
  Ref<Object> blocker_;
};

}  // namespace lawh
