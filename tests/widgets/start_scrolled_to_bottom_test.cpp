/*
 * Checks that a scroll view opens at the end of its content once a frame has run.
 */
#include "widgets/start_scrolled_to_bottom.h"

#include <gtest/gtest.h>

#include "engine/controls/image.h"
#include "engine/controls/scroll_rect.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace lawh {
namespace {

TEST(StartScrolledToBottom, StartsTheScrollViewAtTheBottomOfItsList) {
  HeadlessRunner run;
  // Filled in by the scene builder, which runs inside start(), so it is valid from then on.
  ScrollRect* scroll = nullptr;
  run.engine().registerScene("Messages", [&](Scene& s) {
    Object& canvas = s.create("Canvas");
    canvas.add<Canvas>();
    Object& view = canvas.addChild("Scroll View");
    view.makeRect().sizeDelta = {400, 300};
    view.add<UiImage>();
    Object& content = view.addChild("Content");
    RectTransform& r = content.makeRect();
    // Anchored along the view's top edge with the pivot on top, the content takes the view's width
    // and hangs down 1200 units. In a view 300 high that leaves 900 to scroll.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 1200};
    scroll = &view.add<ScrollRect>();
    scroll->content = content;
    view.add<StartScrolledToBottom>();
  });
  run.start("Messages");
  ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // built at the top
  run.step();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  // Equal y values mean the bottom edges meet, confirming the position on screen as well as the
  // normalized value.
  EXPECT_FLOAT_EQ(screenRect(*scroll->content).y, screenRect(scroll->object()).y);
}

}  // namespace
}  // namespace lawh
