#include "account/chat_system.h"

#include "account/account_client.h"
#include "account/message_list_fetch.h"
#include "account/message_row.h"
#include "account/message_rules.h"
#include "account/read_answer.h"
#include "engine/app_services.h"
#include "engine/controls/image.h"
#include "engine/controls/input_field.h"
#include "engine/controls/scroll_rect.h"
#include "engine/controls/text.h"
#include "engine/controls/vertical_stack.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/set_active.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "platform/arabic_display.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

constexpr std::string_view kSendPath = "/api/api_add_new_message/";
constexpr std::string_view kSetReadPath = "/api/set_read_message/";
constexpr std::string_view kSchoolSpeaker = "المدرسه";
constexpr std::string_view kParentSpeaker = "ولي الامر";

void showPicture(const Ref<UiImage>& image, const std::shared_ptr<Sprite>& picture) {
  if (image) image->sprite = picture;
}

}  // namespace

void ChatSystem::start() {
  if (engine().settings().getInt(keys::kUserLogin) == 1) CheckMsgCountGetMSG();
}

void ChatSystem::CheckMsgCountGetMSG() {
  startRoutine(fetchList(Callback::countUnread), "CheckMsgCountGetMSG");
}

Routine ChatSystem::fetchList(Callback callback) {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  auto first = client->get(urlRoute, true);
  // A fetch object of its own, so an unread check still on its way cannot call the display back.
  MessageListFetch fetch;
  fetch.ResponseDelegate = [this, callback](const records::MessageList&) {
    callback == Callback::countUnread ? countUnread() : display();
  };
  co_await WaitSeconds{kSecondFetchDelaySeconds};
  // The callback works on the first answer, so a first answer slower than 2 s is awaited too.
  co_await first;
  if (auto list = readAnswer<records::MessageList>(*first, engine().log(), "get_message_list"))
    MSGList = std::move(*list);
  co_await fetch.Get(engine(), urlRoute);
}

void ChatSystem::countUnread() {
  messageList.clear();
  const int userId = engine().settings().getInt(keys::kUserId);
  for (const auto& entry : MSGList.messages_list) Msg_Count_Now += isUnseenSchoolMessage(entry, userId);
  const bool unread = Msg_Count_Now > 0;
  showPicture(Msgbtn, unread ? notification_on : notification_off);
  showPicture(RightMenubtn, unread ? Rightbtn_on : Rightbtn_off);
}

void ChatSystem::openchat() {
  // An unread check still on its way would light the pictures again, and an opening still on its way
  // would show the list a second time.
  stopRoutine("CheckMsgCountGetMSG");
  stopRoutine("openchat");
  engine().app().setOrientation(Orientation::Portrait);
  // Opening shows every school message, so neither picture is left saying some are unseen.
  showPicture(Msgbtn, notification_off);
  showPicture(RightMenubtn, Rightbtn_off);
  setActive(chatui, true);
  if (chatPanel)
    for (const auto& row : chatPanel->children()) row->destroy();
  MSGList.messages_list.clear();
  messageList.clear();
  setActive(loading, true);
  startRoutine(fetchList(Callback::display), "openchat");
}

void ChatSystem::display() {
  messageList.clear();
  if (!MSGList.messages_list.empty()) {
    setActive(nullmsg, false);
    showallmsg();
  } else {
    setActive(loading, false);
    setActive(nullmsg, true);
  }
}

void ChatSystem::showallmsg() {
  SettingsStore& settings = engine().settings();
  const int userId = settings.getInt(keys::kUserId);
  const std::vector<records::MessageEntry> entries = MSGList.messages_list;
  // A message sent while the list was on its way is newer than every entry: the list goes above it.
  int position = 0;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    Message::MessageType type = Message::MessageType::playerMessage;
    if (isFromUser(*entry, userId)) {
      if (User_txt) showArabic(*User_txt, entry->content);
    } else {
      ++Msg_Count_Last;
      if (std::optional<int> id = messageNumber(entry->id)) {
        SetRead(*id);
      } else {
        engine().log().write("set_read_message: a message id is not a number; not marked read");
      }
      if (Manger_txt) showArabic(*Manger_txt, entry->content);
      type = Message::MessageType::schoolMessage;
    }
    SendMessageTochat(entry->content, type, entry->date);
    if (chatPanel && chatPanel->childCount() > 0)
      chatPanel->child(chatPanel->childCount() - 1)->setSiblingIndex(position++);
    settings.setInt(keys::kNumberOfMsg, Msg_Count_Last);
  }
  setActive(loading, false);
}

void ChatSystem::SendMessageTochat(const std::string& text, Message::MessageType type,
                                   const std::string& time) {
  if (nullmsg && nullmsg->activeSelf()) nullmsg->setActive(false);
  const bool school = type == Message::MessageType::schoolMessage;
  Object* row = nullptr;
  if ((school || type == Message::MessageType::playerMessage) && chatPanel)
    row = engine().templates().instantiate(school ? mangertextObject : textObject, chatPanel->scene(),
                                           chatPanel.get());
  if (MessageRow* shown = row ? row->get<MessageRow>() : nullptr) {
    const auto& picture = school ? scolImage : StudentImage;
    shown->show(text, time, school ? kSchoolSpeaker : kParentSpeaker, picture);
    messageList.push_back({text, time, shown->MainText, type, picture});
  }
  scrollToBottom();
}

void ChatSystem::SendMessageBtn() {
  if (engine().settings().getInt(keys::kUserLogin) != 1 || !ChatBox || ChatBox->text().empty()) return;
  if (sending_.running()) return;  // a second tap would send the same text twice
  sending_ = startRoutine(send(ChatBox->text()), "SendMessageBtn");
}

// A message the server did not take stays in the chat box, so the parent can send it again.
Routine ChatSystem::send(std::string text) {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  auto request = client->postForm(kSendPath, records::toForm(records::NewMessageForm{text}), true);
  co_await request;
  if (!request->ok()) co_return;  // the HTTP layer has logged it
  SendMessageTochat(text, Message::MessageType::playerMessage, now ? now() : localDateTimeText());
  if (ChatBox) ChatBox->setText("");
  scrollToBottom();
}

void ChatSystem::SetRead(int msg_number) {
  startRoutine(markRead(msg_number));
}

Routine ChatSystem::markRead(int message_id) {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  auto request = client->postForm(kSetReadPath, records::toForm(records::SetReadForm{message_id}), true,
                                  "Application/json");
  co_await request;
  if (request->ok()) Msg_Count_Now = 0;
  scrollToBottom();
}

void ChatSystem::backfromchat() {
  setActive(chatui, false);
  engine().app().setOrientation(Orientation::LandscapeLeft);
}

void ChatSystem::scrollToBottom() {
  if (!ScrollRect1) return;
  if (chatPanel)
    if (auto* stack = chatPanel->get<VerticalStack>()) stack->layout();
  ScrollRect1->setVerticalNormalizedPosition(0);
}

}  // namespace lawh
