#pragma once

// The conversation of a student's parent with the school. At creation, when a parent is signed in, the
// unread check lights the two menu pictures (Msgbtn, RightMenubtn) while any school message is unseen.
// openchat() shows the chat screen in portrait with the whole conversation as speech rows, oldest at the
// top and newest at the bottom, and marks the school's messages read; SendMessageBtn() sends the chat
// box's text and, once the server has it, adds it as the parent's row and clears the box (a text the
// server did not take stays in the box).
//
// Both the unread check and the chat screen fetch the list twice: the list fetch reads the first answer
// into MSGList, and 2 s of game time later the fetch object (MessageListFetch) gets the list again and,
// when that succeeds, calls back; the callback works on MSGList. There is no polling: one check per
// creation, one fetch per opening.
//
// Rows are clones of the templates textObject (the parent's) and mangertextObject (the school's), each
// carrying a MessageRow, added as the last children of chatPanel.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/message.h"
#include "account/records/message_records.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class Text;
class UiImage;
class InputField;
class ScrollRect;
struct Sprite;

class ChatSystem : public Component {
 public:
  Ref<Object> chatui;     // the chat screen
  Ref<Object> chatPanel;  // the rows' container (a VerticalStack, when it has one, is laid out at once)
  std::string textObject = "ParentMessageRow", mangertextObject = "SchoolMessageRow";  // templates
  Ref<Object> nullmsg;  // the note shown when there are no messages
  Ref<Object> loading;
  Ref<InputField> ChatBox;
  Ref<ScrollRect> ScrollRect1;
  Ref<UiImage> Msgbtn, RightMenubtn;
  std::shared_ptr<Sprite> notification_on, notification_off, Rightbtn_on, Rightbtn_off;
  std::shared_ptr<Sprite> StudentImage, scolImage;  // the speakers: the parent, the school
  Ref<Text> User_txt, Manger_txt;                   // the last message of each side
  // The device's date and time as "YYYY-MM-DD HH:MM:SS", for a sent message's row.
  std::function<std::string()> now;

  std::vector<Message> messageList;  // the rows shown
  records::MessageList MSGList;      // the list last read
  int Msg_Count_Now = 0;             // unseen school messages
  int Msg_Count_Last = 0;            // school messages shown since creation
  std::string urlRoute = "/api/get_message_list/";

  static constexpr float kSecondFetchDelaySeconds = 2;

  void start() override;

  void openchat();
  void backfromchat();
  void SendMessageBtn();
  void CheckMsgCountGetMSG();
  // Adds a row for `text` said by `type` at `time` (as the server writes dates); scrolls to the bottom.
  void SendMessageTochat(const std::string& text, Message::MessageType type, const std::string& time);
  void SetRead(int msg_number);

 private:
  enum class Callback { countUnread, display };

  Routine fetchList(Callback callback);
  Routine send(std::string text);
  Routine markRead(int message_id);
  void countUnread();
  void display();
  void showallmsg();
  void scrollToBottom();

  RoutineHandle sending_;
};

}  // namespace lawh
