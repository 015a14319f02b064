/*
 * Suspends the calling routine's work until the message list arrives, then passes it on by
 * callback.
 */
#include "account/message_list_fetch.h"

#include "account/account_client.h"
#include "account/read_answer.h"
#include "engine/engine.h"

namespace lawh {

Routine MessageListFetch::Get(Engine& engine, std::string path) {
  AccountClient* client = AccountClient::of(engine);
  if (!client) co_return;
  auto request = client->get(path, true);
  co_await request;
  auto answer = readAnswer<records::MessageList>(*request, engine.log(), "get_message_list");
  // Calling an empty std::function would throw, so an unset delegate is tested for.
  if (answer && ResponseDelegate) ResponseDelegate(*answer);
}

}  // namespace lawh
