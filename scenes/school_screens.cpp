/*
 * Builds the chat, notification and event screens on an existing canvas and wires them to three
 * components. buildSchoolScreens registers the row templates, creates the components on one root
 * object, then builds the hidden screens and stores references to their parts in the components'
 * fields. Buttons are connected straight to component methods, so after the build ChatSystem,
 * NotificationsPanel and EventListPanel take over. The chat must be built before the profile
 * buttons, because these use a sprite that buildChat stores in ChatSystem.
 */
#include "scenes/school_screens.h"

#include <string>

#include "account/chat_system.h"
#include "account/event_list_panel.h"
#include "account/event_row.h"
#include "account/message_row.h"
#include "account/notification_row.h"
#include "account/notifications_panel.h"
#include "account/profile_panel.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/input_field.h"
#include "engine/controls/scroll_rect.h"
#include "engine/controls/text.h"
#include "engine/controls/vertical_stack.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "platform/arabic_display.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "shell/art_shelf.h"

namespace lawh {

namespace {

constexpr Color kPaper = Color::rgb255(252, 248, 236);
constexpr Color kInk = Color::rgb255(40, 44, 84);
constexpr Color kQuiet = Color::rgb255(120, 130, 170);
constexpr Color kGreen = Color::rgb255(76, 160, 104);
constexpr Color kDim = {0, 0, 0, 0.55f};
constexpr Color kSchoolBubble = Color::white();
constexpr Color kParentBubble = Color::rgb255(214, 245, 200);
constexpr Color kNoticeColour = Color::rgb255(255, 243, 205);
constexpr Color kTimeInk = Color::rgb255(120, 120, 135);
constexpr Vec2 kCentre = {0.5f, 0.5f};
constexpr Vec2 kPanelSize = {1100, 1000};
// Leaves 30 units free on either side of the 1100-wide panel. Row widths and text limits below are
// derived from it.
constexpr float kListWidth = 1040;
constexpr int kPicturePixels = 96;

constexpr const char32_t* kNoMail = U"\U0001F4ED";    // an open mailbox, its flag down
constexpr const char32_t* kNewMail = U"\U0001F4EC";   // its flag up
constexpr const char32_t* kParent = U"\U0001F46A";    // a family
constexpr const char32_t* kSchool = U"\U0001F3EB";    // a school building
constexpr const char32_t* kBell = U"\U0001F514";      // notifications
constexpr const char32_t* kCalendar = U"\U0001F4C5";  // events

// Used by both buildChat and schoolScreensArt, so the recipe drawn and the recipe listed stay the
// same.
ArtRecipe parentButtonArt(Color colour) {
  return roundedRectArt(200, 70, 0.3f, colour);
}
const Color kParentButtonQuiet = kQuiet;
const Color kParentButtonLit = Color::rgb255(235, 96, 60);

// The pivot is set to the anchor, so the offset is measured between matching edges. Anchor {1, 1}
// with {-24, -12} puts the text's top right corner 24 units left of and 12 below the parent's top
// right corner.
Text& text(Object& parent, std::string name, std::string_view words, Vec2 anchor, Vec2 at, Vec2 size,
           int fontSize, Color colour = kInk, TextAnchor alignment = TextAnchor::MiddleRight) {
  Object& o = uiBox(parent, std::move(name), anchor, at, size);
  o.rect()->pivot = anchor;
  Text& t = addArabicText(o, words, fontSize, colour);
  t.alignment = alignment;
  return t;
}

// An icon reserves a strip at the right as wide as the button is high. On a 240 x 90 button the
// picture is 74 square, centred 45 from the right edge; the caption shrinks to 150 and moves 45
// left, ending where the strip starts. A null icon leaves the caption over the whole button.
Button& button(Object& parent, std::string name, std::string_view words, Vec2 at, Vec2 size, Color colour,
               const char32_t* icon = nullptr) {
  Button& button = textButton(parent, std::move(name), words, kCentre, at, size, colour, 32);
  if (icon) {
    // The picture stands at the right, where a right-to-left caption starts; the caption takes the rest.
    Object& o = button.object();
    Object& picture = uiBox(o, "Icon", {1, 0.5f}, {-size.y / 2, 0}, {size.y - 16, size.y - 16});
    addImage(picture, emojiSprite(o.engine(), icon, kPicturePixels));
    RectTransform& label = *o.find("Text")->rect();
    label.sizeDelta.x = -size.y;
    label.anchoredPosition.x = -size.y / 2;
  }
  return button;
}

// A dimmed screen with a panel, its title and a close button; hidden until opened.
Object& panelScreen(Object& canvas, std::string name, std::string_view title, Object*& panel) {
  Object& back = uiFill(canvas, std::move(name));
  // The backdrop takes touches, so a tap beside the panel lands on it instead of on the controls
  // behind.
  addImage(back, nullptr, kDim, true);
  panel = &uiBox(back, "Panel", kCentre, {0, 0}, kPanelSize);
  addImage(*panel, nullptr, kPaper, true);
  text(*panel, "Title", title, {0.5f, 1}, {0, -20}, {kPanelSize.x - 300, 90}, 52, kInk,
       TextAnchor::MiddleCenter);
  back.setActive(false);
  return back;
}

// A scroll view filling the panel below its title down to `bottom`, and its list that grows downwards.
Object& scrollList(Object& panel, std::string name, float bottom, ScrollRect*& view) {
  // The view's name must be made before name is moved into the list below; callers look the view
  // up by this " View" suffix. The height is what the panel has left: with bottom at 140 it is
  // 1000 - 120 - 140 = 740.
  Object& area = uiBox(panel, std::string(name) + " View", {0.5f, 1}, {0, -120},
                       {kListWidth, kPanelSize.y - 120 - bottom});
  area.rect()->pivot = {0.5f, 1};
  addImage(area, nullptr, Color::rgb255(238, 236, 228), true);  // the drag lands on the view
  Object& list = uiBox(area, std::move(name), {0.5f, 1}, {0, 0}, {kListWidth, 0});
  // Replaces uiBox's point anchor: the list takes the view's width, hangs from its top edge and
  // starts with no height, so added height extends downwards.
  list.rect()->anchorMin = {0, 1};
  list.rect()->anchorMax = {1, 1};
  list.rect()->pivot = {0.5f, 1};
  list.rect()->sizeDelta = {0, 0};
  VerticalStack& stack = list.add<VerticalStack>();
  stack.spacing = 14;
  stack.padding = {.left = 16, .right = 16, .top = 16, .bottom = 16};
  view = &area.add<ScrollRect>();
  view->content = list;
  return list;
}

// A conversation row: the speaker's picture at the row's side, the name beside it, the bubble below
// the name and the time under the bubble. The school speaks from the right, the parent from the left.
Object& messageRow(Scene& scene, Object* parent, const char* name, bool school) {
  Object& row = parent ? parent->addChild(name) : scene.create(name);
  row.makeRect().sizeDelta = {kListWidth, 100};
  const float side = school ? 1.0f : 0.0f;
  // Sign that turns an offset into a step away from the speaker's side. The 88 used with it is the
  // 72-wide picture plus a gap of 16.
  const float inwards = school ? -1.0f : 1.0f;
  const TextAnchor alignment = school ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
  MessageRow& r = row.add<MessageRow>();
  Object& picture = uiBox(row, "Msgimg", {side, 1}, {0, 0}, {72, 72});
  picture.rect()->pivot = {side, 1};
  r.Msgimg = addImage(picture, nullptr);
  r.whotoke = text(row, "whotoke", "", {side, 1}, {inwards * 88, 0}, {400, 40}, 30, kQuiet, alignment);
  Object& bubble = uiBox(row, "Bubble", {side, 1}, {inwards * 88, 0}, {200, 60});
  bubble.rect()->pivot = {side, 1};
  addImage(bubble, nullptr, school ? kSchoolBubble : kParentBubble);
  r.MainText = text(bubble, "MainText", "", kCentre, {0, 0}, {0, 0}, 34, kInk, TextAnchor::MiddleRight);
  r.MainText->wrap = true;
  r.MainText->object().rect()->stretchToParent();
  // Set after the stretch, as a size relative to the bubble: minus twice the padding leaves one
  // padding free at either side and above and below.
  r.MainText->object().rect()->sizeDelta = r.bubblePadding * -2;
  // Takes off 88 units at both sides, 32 for the list's left and right padding, the bubble's own
  // padding and a further 120. That leaves 712 less twice the horizontal padding, so a long
  // message stops short of the far side.
  r.maxTextWidth = kListWidth - 2 * 88 - 32 - 2 * r.bubblePadding.x - 120;
  r.Time = text(row, "Time", "", {side, 1}, {inwards * 88, 0}, {400, 30}, 24, kTimeInk, alignment);
  r.Date = text(row, "Date", "", {side, 1}, {0, 0}, {10, 10}, 24, kTimeInk);
  r.Date->object().setActive(false);  // the time line already carries the day
  return row;
}

Object& notificationRow(Scene& scene, Object* parent) {
  Object& row = parent ? parent->addChild("NotificationRow") : scene.create("NotificationRow");
  row.makeRect().sizeDelta = {kListWidth, 80};
  addImage(row, nullptr, kNoticeColour);
  NotificationRow& r = row.add<NotificationRow>();
  r.Text = text(row, "Text", "", kCentre, {0, 0}, {0, 0}, 34);
  r.Text->wrap = true;
  r.Text->object().rect()->stretchToParent();
  // Leaves 24 units at the left and right. The limit below takes off the same 48 and the list's 32
  // of padding, which gives 960; change the margin in both places.
  r.Text->object().rect()->sizeDelta = {-48, -2 * r.padding};
  r.maxTextWidth = kListWidth - 32 - 48;
  return row;
}

Object& eventRow(Scene& scene, Object* parent) {
  Object& row = parent ? parent->addChild("EventRow") : scene.create("EventRow");
  row.makeRect().sizeDelta = {kListWidth, 170};
  addImage(row, nullptr, Color::white());
  EventRow& r = row.add<EventRow>();
  // The row has a fixed height for three lines: the last starts 112 below the top and ends at 162
  // of 170, so another line needs a taller row.
  const Vec2 line = {kListWidth - 80, 50};
  r.Title = text(row, "Title", "", {1, 1}, {-24, -12}, line, 40);
  r.When = text(row, "When", "", {1, 1}, {-24, -66}, line, 30, kQuiet);
  r.Place = text(row, "Place", "", {1, 1}, {-24, -112}, line, 30, kQuiet);
  return row;
}

// The row builders accept a null parent, in which case the row becomes a root object of the scene.
// The message templates need lambdas to fix the name and the side; the other two builders already
// have the right signature.
void registerRowTemplates(Engine& engine) {
  Templates& templates = engine.templates();
  templates.add("ParentMessageRow", [](Scene& s, Object* parent) -> Object& {
    return messageRow(s, parent, "ParentMessageRow", false);
  });
  templates.add("SchoolMessageRow", [](Scene& s, Object* parent) -> Object& {
    return messageRow(s, parent, "SchoolMessageRow", true);
  });
  templates.add("NotificationRow", notificationRow);
  templates.add("EventRow", eventRow);
}

// Returned hidden; whoever stores the object has to activate it when there is nothing else to
// show.
Object& note(Object& parent, std::string name, std::string_view words) {
  Object& o =
      text(parent, std::move(name), words, kCentre, {0, 0}, {900, 80}, 40, kQuiet, TextAnchor::MiddleCenter)
          .object();
  o.setActive(false);
  return o;
}

void buildChat(Object& canvas, ChatSystem& chat) {
  Engine& engine = canvas.engine();
  Object* panel = nullptr;
  Object& screen = panelScreen(canvas, "chatui", "رسائل المدرسة", panel);
  button(*panel, "BackFromChat", "رجوع", {-kPanelSize.x / 2 + 130, kPanelSize.y / 2 - 65}, {200, 80}, kQuiet)
      .onClick.add(chat, &ChatSystem::backfromchat);
  ScrollRect* view = nullptr;
  // The 140 units kept free below the view hold the input box and the send button, which reach up
  // to 115 above the panel's bottom edge.
  Object& list = scrollList(*panel, "chatPanel", 140, view);
  chat.chatui = screen;
  chat.chatPanel = list;
  chat.ScrollRect1 = *view;
  // Both notes are children of the view, not of the list, so the list's stack does not lay them
  // out among the rows.
  chat.nullmsg = note(view->object(), "nullmsg", "لا توجد رسائل بعد");
  Object& busy = note(view->object(), "loading", "...جاري التحميل");
  chat.loading = busy;

  // Spans -290 to 510 around the panel's centre line, and the send button spans -520 to -320,
  // which leaves 30 units between them.
  Object& box = uiBox(*panel, "ChatBox", {0.5f, 0}, {110, 70}, {kListWidth - 240, 90});
  addImage(box, nullptr, Color::white(), true);
  InputField& input = box.add<InputField>();
  Text& typed = box.addChild("Text").add<Text>();
  typed.object().makeRect().stretchToParent();
  typed.object().rect()->sizeDelta = {-32, 0};
  typed.fontSize = 36;
  typed.color = kInk;
  typed.alignment = TextAnchor::MiddleRight;
  input.textComponent = typed;
  input.characterLimit = 2000;  // the longest message the school's server takes
  input.displayTransform = [](const std::string& text) { return arabicDisplayText(text); };
  // The submitted text is dropped because SendMessageBtn takes no argument; submitting the field
  // and pressing the send button thus run the same method.
  input.onSubmit.add(chat, [](ChatSystem& c, const std::string&) { c.SendMessageBtn(); });
  chat.ChatBox = input;
  button(*panel, "SendMessage", "إرسال", {-kListWidth / 2 + 100, -kPanelSize.y / 2 + 70}, {200, 90}, kGreen)
      .onClick.add(chat, &ChatSystem::SendMessageBtn);

  chat.notification_on = emojiSprite(engine, kNewMail, kPicturePixels);
  chat.notification_off = emojiSprite(engine, kNoMail, kPicturePixels);
  chat.Rightbtn_on = artSprite(engine, parentButtonArt(kParentButtonLit));
  chat.Rightbtn_off = artSprite(engine, parentButtonArt(kParentButtonQuiet));
  chat.StudentImage = emojiSprite(engine, kParent, kPicturePixels);
  chat.scolImage = emojiSprite(engine, kSchool, kPicturePixels);
  // The last message of each side, kept for whoever shows it; the chat screen shows the rows.
  chat.User_txt = text(*panel, "User_txt", "", kCentre, {0, 0}, {10, 10}, 20);
  chat.Manger_txt = text(*panel, "Manger_txt", "", kCentre, {0, 0}, {10, 10}, 20);
  chat.User_txt->object().setActive(false);
  chat.Manger_txt->object().setActive(false);
}

// PanelComponent must have a closePanel method that can be connected to the close button. The list
// is not returned: the caller finds it, and its view, through listName.
template <class PanelComponent>
Object& listScreen(Object& canvas, PanelComponent& component, std::string name, std::string_view title,
                   std::string listName) {
  Object* panel = nullptr;
  Object& screen = panelScreen(canvas, std::move(name), title, panel);
  button(*panel, "Close", "رجوع", {-kPanelSize.x / 2 + 130, kPanelSize.y / 2 - 65}, {200, 80}, kQuiet)
      .onClick.add(component, &PanelComponent::closePanel);
  ScrollRect* view = nullptr;
  scrollList(*panel, std::move(listName), 40, view);
  return screen;
}

// The three school buttons in a strip along the foot of the profile panel, right of the sign-out
// button, hidden until the student check.
void buildSchoolButtons(Object& profileBox, ProfilePanel& profile, ChatSystem& chat,
                        NotificationsPanel& notifications, EventListPanel& events) {
  // Offsets from the profile panel's centre. Messages covers 360 to 600; the box for the other two
  // is 2 * 240 + 15 = 495 wide around 97.5, so it covers -150 to 345 and keeps the same gap of 15.
  constexpr float kFoot = -410, kWidth = 240, kHeight = 90;
  Button& messages =
      button(profileBox, "massegButon", "الرسائل", {480, kFoot}, {kWidth, kHeight}, kGreen, kNoMail);
  messages.onClick.add(chat, &ChatSystem::openchat);
  // The "Icon" child exists because a picture was passed to button above. Its image goes to the
  // chat component so that the picture can be switched later.
  chat.Msgbtn = messages.object().find("Icon")->get<UiImage>();
  // Needs buildChat to have run, since notification_off is set there.
  chat.Msgbtn->sprite = chat.notification_off;
  profile.Msg = messages;
  profile.massegButon = messages.object();
  messages.object().setActive(false);

  // One box around both buttons lets a single setActive show or hide them together.
  Object& notices = uiBox(profileBox, "notfButton", kCentre, {97.5f, kFoot}, {2 * kWidth + 15, kHeight});
  button(notices, "Notifications", "الإشعارات", {(kWidth + 15) / 2, 0}, {kWidth, kHeight}, kQuiet, kBell)
      .onClick.add(notifications, &NotificationsPanel::openPanel);
  button(notices, "Events", "الفعاليات", {-(kWidth + 15) / 2, 0}, {kWidth, kHeight}, kQuiet, kCalendar)
      .onClick.add(events, &EventListPanel::openPanel);
  profile.notfButton = notices;
  notices.setActive(false);
}

}  // namespace

std::vector<ArtRecipe> schoolScreensArt() {
  std::vector<ArtRecipe> art{parentButtonArt(kParentButtonQuiet), parentButtonArt(kParentButtonLit)};
  // Must name the same emoji at the same pixel size as the builders above, so a picture added to a
  // screen belongs here too.
  for (const char32_t* emoji : {kNoMail, kNewMail, kParent, kSchool, kBell, kCalendar})
    art.push_back(emojiArt(emoji, kPicturePixels));
  return art;
}

void buildSchoolScreens(Object& canvas, ProfilePanel& profile) {
  Engine& engine = canvas.engine();
  registerRowTemplates(engine);
  // The components sit outside the screens they control, so hiding a screen does not deactivate
  // the component that has to open it again.
  Object& holder = canvas.scene().create("School");
  ChatSystem& chat = holder.add<ChatSystem>();
  NotificationsPanel& notifications = holder.add<NotificationsPanel>();
  EventListPanel& events = holder.add<EventListPanel>();

  buildChat(canvas, chat);
  Object& notices = listScreen(canvas, notifications, "notfPanl", "الإشعارات", "NotPanel");
  notifications.notfPanl = notices;
  notifications.NotPanel = notices.findDescendant("NotPanel");
  notifications.noNotifications =
      note(*notices.findDescendant("NotPanel View"), "noNotifications", "لا توجد إشعارات جديدة");
  Object& calendar = listScreen(canvas, events, "eventsPanel", "الفعاليات", "eventsContainer");
  events.eventsPanel = calendar;
  events.eventsContainer = calendar.findDescendant("eventsContainer");
  events.noEvents = note(*calendar.findDescendant("eventsContainer View"), "noEvents", "لا توجد فعاليات");

  // Without this panel the screens are still built, but the buttons that open them are not, and
  // chat.Msgbtn is not set here.
  if (Object* profileBox = canvas.findDescendant("profile"))
    buildSchoolButtons(*profileBox, profile, chat, notifications, events);
  // The parents' button turns its warning colour while a school message is unseen.
  if (Object* parents = canvas.findDescendant("ProfileButton")) {
    UiImage* background = parents->get<UiImage>();
    // The sprite already carries the button's colour, so the tint becomes white, which leaves it
    // unchanged. The button must already have a UiImage.
    background->color = Color::white();
    background->sprite = chat.Rightbtn_off;
    chat.RightMenubtn = *background;
  }
}

}  // namespace lawh
