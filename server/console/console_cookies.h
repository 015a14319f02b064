// The console's cookies: the session (a random token, stored on the server only as its hash) and the
// sign-in form's token. Both are HttpOnly, SameSite=Strict, scoped to /school/, and Secure when the
// console is reached over TLS; neither has an expiry, so closing the browser ends them.
#pragma once

#include <string>
#include <string_view>

namespace lawh::server {

inline constexpr std::string_view kSessionCookie = "lawh_school";
inline constexpr std::string_view kSignInFormCookie = "lawh_school_form";

// The value of the first cookie of that name in a Cookie header, or empty text.
std::string cookieValue(std::string_view cookie_header, std::string_view name);

// A Set-Cookie value that sets the cookie, or, with an empty value, removes it.
std::string setCookie(std::string_view name, std::string_view value, bool secure);

}  // namespace lawh::server
