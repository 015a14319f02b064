/*
 * Builds the chat UI in code so that tests can drive it against the recording server. SetUp stores
 * the token and the user id and registers the row templates; buildChat then creates the scene,
 * hands its objects to the ChatSystem's fields and steps one frame. A test reads the outcome back
 * through rows(), shown(), pictureName() and requestsTo(). The chat pointer is set while the scene
 * is being built, so rows() needs buildChat to have run first.
 */
#pragma once

// The chat screen's objects on a canvas of scene "S", wired to a ChatSystem on "Account" as the main
// menu's recipe wires them, with the two row templates registered; the parent's account id is 7.

#include <memory>
#include <string>
#include <vector>

#include "account/chat_system.h"
#include "account/message_row.h"
#include "account_test.h"
#include "engine/controls/image.h"
#include "engine/controls/input_field.h"
#include "engine/controls/scroll_rect.h"
#include "engine/controls/text.h"
#include "engine/controls/vertical_stack.h"
#include "engine/render/texture.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "shell/settings_keys.h"

namespace lawh {

inline constexpr int kParentId = 7;

class ChatScreenTest : public AccountTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first: it sets the credentials pointer used on the next line and
    // installs the account client.
    AccountTest::SetUp();
    credentials->set(kUserTokenCredential, "tok");
    run.engine().settings().setInt(keys::kUserId, kParentId);
    for (const char* name : {"ParentMessageRow", "SchoolMessageRow"})
      run.engine().templates().add(name, [name](Scene& s, Object* parent) -> Object& {
        // Without a parent the row becomes a top-level object of the scene; either way
        // messageRow() equips the new object and returns it.
        return messageRow(parent ? parent->addChild(name) : s.create(name));
      });
  }
  // Builds the screen; signed in unless told otherwise (the unread check runs at creation).
  void buildChat(bool signedIn = true) {
    // Written before startScene, or the check at creation would see the earlier login state.
    run.engine().settings().setInt(keys::kUserLogin, signedIn ? 1 : 0);
    startScene([this](Object& o) {
      Object& canvas = o.scene().create("Canvas");
      canvas.add<Canvas>();
      auto box = [](Object& parent, const char* name) -> Object& {
        Object& b = parent.addChild(name);
        b.makeRect().sizeDelta = {1000, 1600};
        return b;
      };
      chat = &o.add<ChatSystem>();
      // A fixed clock, so that times taken from it are the same in each run.
      chat->now = [] { return std::string("2026-12-17 09:05:00"); };
      Object& ui = box(canvas, "chatui");
      ui.setActive(false);
      chat->chatui = ui;
      Object& view = box(ui, "ScrollRect1");
      view.rect()->sizeDelta = {1000, 120};  // shorter than three rows, so the view scrolls
      Object& content = box(view, "chatPanel");
      content.add<VerticalStack>();
      chat->chatPanel = content;
      chat->ScrollRect1 = view.add<ScrollRect>();
      chat->ScrollRect1->content = content;
      chat->nullmsg = box(ui, "nullmsg");
      chat->nullmsg->setActive(false);
      chat->loading = box(ui, "loading");
      chat->loading->setActive(false);
      chat->ChatBox = box(ui, "ChatBox").add<InputField>();
      chat->Msgbtn = box(canvas, "Msgbtn").add<UiImage>();
      chat->RightMenubtn = box(canvas, "RightMenubtn").add<UiImage>();
      chat->User_txt = box(canvas, "User_txt").add<Text>();
      chat->Manger_txt = box(canvas, "Manger_txt").add<Text>();
      chat->notification_on = picture("notification_on");
      chat->notification_off = picture("notification_off");
      chat->Rightbtn_on = picture("Rightbtn_on");
      chat->Rightbtn_off = picture("Rightbtn_off");
      chat->StudentImage = picture("StudentImage");
      chat->scolImage = picture("scolImage");
    });
    run.step();  // the components have started
  }

  static std::shared_ptr<Sprite> picture(const char* name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
  }
  static Object& messageRow(Object& row) {
    row.makeRect().sizeDelta = {1000, 10};
    auto& r = row.add<MessageRow>();
    auto text = [](Object& parent, const char* name) -> Text& {
      Object& o = parent.addChild(name);
      o.makeRect().sizeDelta = {600, 30};
      Text& t = o.add<Text>();
      t.fontSize = 30;
      return t;
    };
    r.whotoke = text(row, "whotoke");
    Object& bubble = row.addChild("Bubble");
    // The bubble needs a rect of its own, because MainText stretches to its parent's below.
    bubble.makeRect();
    r.MainText = text(bubble, "MainText");
    r.MainText->wrap = true;
    r.MainText->object().rect()->stretchToParent();
    r.Time = text(row, "Time");
    r.Date = text(row, "Date");
    Object& image = row.addChild("Msgimg");
    image.makeRect().sizeDelta = {64, 64};
    r.Msgimg = image.add<UiImage>();
    return row;
  }

  // The rows shown, top to bottom (rows being destroyed left out).
  std::vector<MessageRow*> rows() const {
    std::vector<MessageRow*> out;
    // Children without a MessageRow are skipped too, so the result can be shorter than the list of
    // children.
    for (const auto& child : chat->chatPanel->children())
      if (!child->destroyed())
        if (auto* row = child->get<MessageRow>()) out.push_back(row);
    return out;
  }
  // Prefers the typed text and falls back to the field's plain text when typedText() gives null.
  static std::string shown(const Ref<Text>& field) {
    const std::string* typed = field->typedText();
    return typed ? *typed : field->text;
  }
  // An image without a sprite gives an empty name, so a test can check for that without
  // dereferencing null.
  std::string pictureName(const Ref<UiImage>& image) const {
    return image->sprite ? image->sprite->name : "";
  }
  // Matches the path exactly and keeps the order in which the requests arrived.
  std::vector<testing::ReceivedRequest> requestsTo(const std::string& path) const {
    std::vector<testing::ReceivedRequest> out;
    for (const auto& r : server.received())
      if (r.path == path) out.push_back(r);
    return out;
  }

  // Points at the component added to "Account"; null until buildChat has built the scene.
  ChatSystem* chat = nullptr;
};

}  // namespace lawh
