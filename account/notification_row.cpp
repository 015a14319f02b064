/*
 * Shows a notification and makes its row as tall as the wrapped text plus padding above and below,
 * leaving the width alone.
 */
#include "account/notification_row.h"

#include "engine/controls/text.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "platform/arabic_display.h"
#include "platform/text_size.h"

namespace lawh {

void NotificationRow::show(std::string_view content) {
  if (!Text) return;
  showArabic(*Text, content);
  if (RectTransform* row = object().rect())
    row->sizeDelta.y = wrappedTextSize(engine(), *Text, maxTextWidth).y + 2 * padding;
}

}  // namespace lawh
