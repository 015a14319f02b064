#pragma once

// A plain fetch object for the conversation: Get(path) is a frame routine, nested in its owner's, that
// makes an authorized GET of the message list and, when it succeeds, reads the body and hands it to
// ResponseDelegate. A failed fetch is logged and the delegate is not called.

#include <functional>
#include <string>

#include "account/records/message_records.h"
#include "engine/routine.h"

namespace lawh {

class Engine;

class MessageListFetch {
 public:
  std::function<void(const records::MessageList&)> ResponseDelegate;

  Routine Get(Engine& engine, std::string path);
};

}  // namespace lawh
