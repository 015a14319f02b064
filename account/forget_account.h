#pragma once

// Signing out, shared by the sign-out button and the profile's delete-all: the server is told to revoke
// the sign-in token (a request that needs no answer), then the token and the remembered password leave
// the credential store and every key of the settings store is deleted and flushed.

namespace lawh {

class Engine;

void forgetAccount(Engine& engine);

}  // namespace lawh
