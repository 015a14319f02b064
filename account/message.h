#pragma once

// One row shown in the conversation with the school: what was said, when, by whom, and the row's text
// field and speaker picture.

#include <memory>
#include <string>

#include "engine/ref.h"

namespace lawh {

class Text;
struct Sprite;

struct Message {
  enum class MessageType { playerMessage = 0, schoolMessage = 1 };  // the parent, the school

  std::string text;
  std::string date;  // as the server or the device wrote it
  Ref<Text> textObject;
  MessageType messageType = MessageType::playerMessage;
  std::shared_ptr<Sprite> Msgimg;
};

}  // namespace lawh
