/*
 * Turns a request's Authorization header into the account behind it, and checks that a child
 * belongs to that account. The header is cut down to its token, the token is hashed, and storage
 * is asked for the account by that hash; a failed check leaves as a RequestError.
 */
#include "server/api/access.h"

#include "server/api/answer_texts.h"
#include "server/http/request_error.h"
#include "server/security/secret_tokens.h"

namespace lawh::server {

SecretHash presentedToken(const Call& call) {
  static constexpr std::string_view kScheme = "Token ";
  const std::string header = call.request.headerValue("Authorization");
  // The scheme is six characters long, so a header of size 6 or less is refused and the token
  // below is never empty.
  if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0)
    throw RequestError(401, texts::kSignInFirst);
  std::string token = header.substr(kScheme.size());
  if (token.size() > 128) throw RequestError(401, texts::kSignInFirst);
  return secretHash(token);
}

Id signedInAccount(const Call& call) {
  const auto lifetime = std::chrono::days(call.context.settings.token_lifetime_days);
  auto account = call.context.storage.useToken(presentedToken(call), epochSeconds(call.context.clock()),
                                               std::chrono::seconds(lifetime).count());
  if (!account) throw RequestError(401, texts::kSignInFirst);
  return *account;
}

void requireOwnKid(const Call& call, Id account_id, Id kid_id) {
  auto owner = call.context.storage.kidAccount(kid_id);
  if (!owner || *owner != account_id) throw RequestError(403, texts::kNotYours);
}

}  // namespace lawh::server
