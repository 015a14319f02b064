#include "account/forget_account.h"

#include "account/account_client.h"
#include "engine/engine.h"
#include "engine/settings_store.h"
#include "platform/credential_store.h"

namespace lawh {

void forgetAccount(Engine& engine) {
  if (AccountClient* client = AccountClient::of(engine)) {
    // The request carries the token in its header already, so the token can go at once; the HTTP
    // client keeps the request running on its own.
    if (client->hasToken()) client->postForm("/api/Sign-out/", {}, true);
    client->forgetToken();
    client->credentials().erase(kSignupPasswordCredential);
  }
  engine.settings().deleteAll();
  engine.settings().flush();
}

}  // namespace lawh
