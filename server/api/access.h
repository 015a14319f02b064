// Who is calling, and what they may reach.
#pragma once

#include "server/api/route.h"

namespace lawh::server {

// The account of the request's "Authorization: Token <token>" header; RequestError 401 otherwise.
Id signedInAccount(const Call& call);
// The hash of the request's sign-in token; RequestError 401 when the header holds none.
SecretHash presentedToken(const Call& call);

// RequestError 403 unless the child belongs to the account (an unknown child is refused the same way).
void requireOwnKid(const Call& call, Id account_id, Id kid_id);

}  // namespace lawh::server
