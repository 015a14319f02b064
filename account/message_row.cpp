/*
 * Fills a conversation row and then stacks its parts downwards by measured height. The texts and
 * picture are set first, because the bubble's size comes from the wrapped message. Each position
 * then builds on the one above it, and the row's height comes last.
 */
#include "account/message_row.h"

#include <algorithm>

#include "account/message_rules.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "platform/arabic_display.h"
#include "platform/text_size.h"

namespace lawh {

namespace {

void showText(const Ref<Text>& field, std::string_view text) {
  if (field) showArabic(*field, text);
}

RectTransform* rectOf(const Component* c) {
  return c ? c->object().rect() : nullptr;
}

float heightOf(const Component* c) {
  const RectTransform* rect = rectOf(c);
  // A missing part counts as 0 high, though the gaps around it remain.
  return rect ? rect->sizeDelta.y : 0;
}

}  // namespace

void MessageRow::show(std::string_view text, std::string_view time, std::string_view speaker,
                      std::shared_ptr<Sprite> picture) {
  showText(MainText, text);
  showText(Time, rowTimeText(time));
  showText(whotoke, speaker);
  showText(Date, rowDateText(time));
  if (Msgimg) Msgimg->sprite = std::move(picture);
  fit();
}

// The bubble hangs below the name, the time below the bubble; the row ends under the time.
void MessageRow::fit() {
  RectTransform* row = object().rect();
  Object* bubble = MainText ? MainText->object().parent() : nullptr;
  if (!row || !bubble || !bubble->rect()) return;
  RectTransform& box = *bubble->rect();
  // Padding counts on both sides: at 24 by 22, a text of 500 by 40 gives a bubble of 548 by 84.
  box.sizeDelta = wrappedTextSize(engine(), *MainText, maxTextWidth) + bubblePadding * 2;
  const float bubbleTop = heightOf(whotoke.get()) + kGap;
  box.anchoredPosition.y = -bubbleTop;
  const float bubbleBottom = bubbleTop + box.sizeDelta.y;
  if (RectTransform* time = rectOf(Time.get())) time->anchoredPosition.y = -(bubbleBottom + kGap);
  // With a name 30 high, a bubble 84 and a time 20, the bubble spans 36 to 120, the time starts at
  // 126 and the row is 152 high, or as tall as the picture if that is taller.
  row->sizeDelta.y = std::max(bubbleBottom + 2 * kGap + heightOf(Time.get()), heightOf(Msgimg.get()));
}

}  // namespace lawh
