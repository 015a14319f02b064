// Sign-up, sign-in (e-mail and social), user info, password reset and e-mail activation.
#include <algorithm>
#include <cctype>

#include "account/records/activation_records.h"
#include "account/records/sign_records.h"
#include "server/api/access.h"
#include "server/api/answer_texts.h"
#include "server/api/kid_form.h"
#include "server/api/route.h"
#include "server/http/json_answer.h"
#include "server/http/request_error.h"
#include "server/http/text_checks.h"
#include "server/security/secret_tokens.h"

namespace lawh::server {
namespace {

constexpr int kActivationCodeDigits = 6;

std::string lowercase(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // the bytes of non-ASCII text are where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// One "@" with text on both sides and a dot in the domain; the app checks the finer rules.
bool looksLikeEmail(const std::string& email) {
  auto at = email.find('@');
  if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
  std::string domain = email.substr(at + 1);
  // An empty domain, as in "a@", has no dot, so the first test stops the chain before front() and
  // back(), which must not be called on an empty string.
  return domain.find('.') != std::string::npos && domain.front() != '.' && domain.back() != '.' &&
         email.find(' ') == std::string::npos;
}

// Social user ids are short tokens of letters, digits and "._-".
bool looksLikeSocialId(const std::string& id) {
  // The empty id needs its own test, since all_of is true for an empty range.
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
}

// Status 1 is labelled "success" and any other value "error". Refusals that need an HTTP status of
// their own go through refuseSignup instead.
void sendSignup(Call& call, int status, const char* message) {
  sendRecord(call.response,
             records::SignUpAnswer{status, "sign-up", status == 1 ? "success" : "error", message});
}

// The two statuses are independent: wrong credentials travel as HTTP 200 with status 0 in the
// record. The token stays empty unless the sign-in succeeded.
void sendSignin(Call& call, int http_status, int status, const char* message, std::string token = {}) {
  sendRecord(call.response, records::SignInAnswer{status, message, std::move(token)}, http_status);
}

// 429, with the seconds until a try may succeed (at least one).
void sayRetryAfter(Call& call, std::chrono::seconds wait) {
  // Only the status and one header are set here, so the caller writes the body with its own kind
  // of answer first. A wait of 0 seconds is sent as 1.
  call.response.status = 429;
  call.response.setHeader("Retry-After", std::to_string(wait.count() < 1 ? 1 : wait.count()));
}

// Asks the limits about a guess before it is tried; countWrongGuess adds to them once it has
// failed. With an empty email_key the address limit decides alone, as for social ids, where no
// e-mail account is being guessed.
bool guessesUsedUp(GuessLimits& limits, const std::string& email_key, const std::string& address) {
  return limits.per_address.blocked(address) || (!email_key.empty() && limits.per_email.blocked(email_key));
}

// Needs the same keys as guessesUsedUp, or failures would be counted where the next check does not
// look. An empty key is skipped, since otherwise all requests without an e-mail would share one
// count.
void countWrongGuess(GuessLimits& limits, const std::string& email_key, const std::string& address) {
  limits.per_address.recordFailure(address);
  if (!email_key.empty()) limits.per_email.recordFailure(email_key);
}

// Counts the request against both limits; false when either is used up (the answer is then set).
bool withinRateLimits(Call& call, GuessLimits& limits, const std::string& email_key) {
  const std::string& address = call.request.remote_addr;
  // The address is asked first, so a client already over its own limit returns here and adds
  // nothing to the count of the e-mail it names.
  if (!limits.per_address.admit(address)) {
    sendStatus(call.response, 429, 0, texts::kTooManyAttempts);
    sayRetryAfter(call, limits.per_address.retryAfter(address));
    return false;
  }
  if (!limits.per_email.admit(email_key)) {
    sendStatus(call.response, 429, 0, texts::kTooManyAttempts);
    sayRetryAfter(call, limits.per_email.retryAfter(email_key));
    return false;
  }
  return true;
}

// Storage gets a keyed hash, not the code; the plain code leaves in the mail alone. Six digits
// give just a million codes, so a plain hash could be undone by trying them all, which the
// server's secret prevents. The hash is stored before the mail is sent, so that a code that
// arrives can already be checked.
void mailActivationCode(Call& call, Id account_id, const std::string& email) {
  std::string code = newDigitCode(kActivationCodeDigits);
  call.context.storage.setActivationCode(account_id, keyedCodeHash(call.context.server_secret, code),
                                         call.context.now());
  call.context.outbox.send(
      {email, texts::kActivationSubject,
       "مرحباً،\n\nرمز تفعيل حسابك في لوح هو: " + code + "\n\nأدخل هذا الرمز في التطبيق لتفعيل الحساب.\n",
       "activation"});
}

// The app's sign-up form; the e-mail fields stay empty for a social sign-up and FACEBOOK for an
// e-mail one.
const std::initializer_list<FieldRule> kSignupRules = {
    {"email", FieldKind::line, 254},
    {"password", FieldKind::line, 128},
    {"name", FieldKind::line, 100},
    {"father_name", FieldKind::line, 100},
    {"mother_name", FieldKind::line, 100},
    {"last_name", FieldKind::line, 100},
    {"level", FieldKind::line, 32},
    {"age", FieldKind::line, 10},
    {"FACEBOOK", FieldKind::line, 64},
    {"GMAIL", FieldKind::line, 254},
    {"className", FieldKind::line, 100},
    {"telephone", FieldKind::line, 32},
    {"mobile", FieldKind::line, 32},
    {"gender", FieldKind::line, 6},
    {"access_token", FieldKind::line, 4096, /*optional=*/true}};

// The parent's account as the first child's data names it.
Account parentOf(const KidData& kid) {
  Account account;
  account.first_name = kid.father_name;
  account.last_name = kid.last_name;
  account.gender = kid.gender;
  account.title = "parent";
  return account;
}

// Fills the social sign-in of a social sign-up; malformed input throws RequestError 400.
void addSocialLogin(const FormFields& f, Account& account) {
  // One filled field is enough to refuse, so this path never sets an e-mail or a password hash on
  // the account.
  if (!f.text("email").empty() || !f.text("password").empty())
    throw RequestError(400, "a social sign-up carries no e-mail or password");
  if (!looksLikeSocialId(f.text("FACEBOOK"))) throw RequestError(400, "field \"FACEBOOK\" is not a user id");
  account.social_id = f.text("FACEBOOK");
}

// For refusals whose HTTP status carries the reason: 429 for a used-up limit, 401 for an
// unconfirmed id, 502 when the provider cannot be asked.
void refuseSignup(Call& call, int http_status, const char* message) {
  sendRecord(call.response, records::SignUpAnswer{0, "sign-up", "error", message}, http_status);
}

// Whoever signs up a social id decides which account its owner's sign-ins open, so the provider must
// first confirm that the access token belongs to that id, as at social sign-in. False when it did not
// (the refusal is then answered).
bool socialTokenConfirmed(Call& call, const std::string& social_id, const std::string& access_token) {
  const std::string& address = call.request.remote_addr;
  auto& guesses = call.context.password_guesses;
  // Asked before the provider, so an address that has used up its guesses costs no outbound call.
  // The count is the one that password and social sign-in use too.
  if (guessesUsedUp(guesses, "", address)) {
    refuseSignup(call, 429, texts::kTooManyAttempts);
    return false;
  }
  if (access_token.empty()) {
    refuseSignup(call, 401, texts::kSocialNotConfirmed);
    return false;
  }
  switch (call.context.social.check(social_id, access_token)) {
    // An outage says nothing about the token, so it is not counted as a wrong guess; counting it
    // would lock out parents while the provider is down.
    case SocialCheck::unavailable:
      refuseSignup(call, 502, texts::kSocialUnavailable);
      return false;
    case SocialCheck::refused:
      countWrongGuess(guesses, "", address);
      refuseSignup(call, 401, texts::kSocialNotConfirmed);
      return false;
    case SocialCheck::confirmed:
      return true;
  }
  return false;
}

// A social sign-up waits on the provider; an e-mail one hashes its password.
Work signupWork(const HttpRequest& request) {
  // Runs before the handler, just to choose the queue. A missing or empty FACEBOOK field means
  // hashing, which matches the test for a social sign-up in signUp.
  try {
    RawFields fields = readRawFields(request);
    auto it = fields.find("FACEBOOK");
    return it != fields.end() && !it->second.empty() ? Work::outbound : Work::hashing;
  } catch (const RequestError&) {
    return Work::hashing;  // the handler answers the malformed body
  }
}

// Fills the e-mail and password of an e-mail sign-up. Returns the refusal shown to the parent, or null;
// malformed input throws RequestError 400.
const char* addEmailLogin(Call& call, const FormFields& f, Account& account) {
  if (f.text("email").empty() || f.text("password").empty()) return texts::kEmptyFields;
  if (!looksLikeEmail(f.text("email"))) throw RequestError(400, "field \"email\" is not an e-mail address");
  // Length is counted in code points, not bytes: four Arabic letters take 8 bytes in UTF-8 but
  // count as 4 characters.
  if (codePointCount(f.text("password")) < kMinPasswordChars) return texts::kShortPassword;
  account.email = f.text("email");
  // Hashing is the slow step and comes last, so a form refused above never pays for it.
  account.password_hash = call.context.hasher.hash(f.text("password"));
  return nullptr;
}

// Each step may end the request: the form, the address limit, the required names, the login, then
// storage. The form is read before admit, so one that throws there leaves the limit untouched,
// while a form with empty names has already been counted.
void signUp(Call& call) {
  auto f = call.form(kSignupRules);
  FailureLimiter& signups = call.context.signups_per_address;
  const std::string& address = call.request.remote_addr;
  if (!signups.admit(address)) {
    sendRecord(call.response, records::SignUpAnswer{0, "sign-up", "error", texts::kTooManyAttempts}, 429);
    return sayRetryAfter(call, signups.retryAfter(address));
  }
  KidData kid = kidFromForm(f, "name");
  // The father's name is required along with the child's because parentOf makes it the account's
  // first name.
  if (kid.name.empty() || kid.father_name.empty()) return sendSignup(call, 0, texts::kEmptyFields);
  Account account = parentOf(kid);
  bool social = !f.text("FACEBOOK").empty();
  if (social) {
    addSocialLogin(f, account);
    // False means the refusal has already been written, so nothing more may be sent here.
    if (!socialTokenConfirmed(call, account.social_id, f.text("access_token"))) return;
  } else if (const char* refusal = addEmailLogin(call, f, account)) {
    return sendSignup(call, 0, refusal);
  }

  Id account_id = 0;
  // The account and its first child go to storage in one call, and storage itself reports a taken
  // e-mail or social id. A separate lookup beforehand could be out of date by the time of the
  // write.
  switch (call.context.storage.createAccount(account, kid, call.context.now(), &account_id)) {
    case CreateAccountResult::email_taken:
      return sendSignup(call, 0, texts::kEmailTaken);
    case CreateAccountResult::social_id_taken:
      return sendSignup(call, 0, texts::kSocialTaken);
    case CreateAccountResult::created:
      break;
  }
  // A social account has no e-mail to send a code to.
  if (!social) {
    // The account exists whatever happens to the mail; a failed write is for the operator to see.
    try {
      mailActivationCode(call, account_id, account.email);
    } catch (const std::exception& e) {
      call.context.log.error(std::string("activation mail not written: ") + e.what());
    }
  }
  sendSignup(call, 1, texts::kSignedUp);
}

// The caller gets the plain token and storage its hash, so presentedToken must hash in the same
// way for the token to be found again. The clock is read once, so that the date text and the epoch
// seconds name the same instant.
std::string issueToken(Call& call, Id account_id) {
  std::string token = newToken();
  const TimePoint now = call.context.clock();
  call.context.storage.addToken(secretHash(token), account_id, formatDateTime(now), epochSeconds(now));
  return token;
}

// The throttle and the guess limits are both asked before the password is checked, so a blocked
// try costs no hashing. A wrong password is then recorded in both, and a right one resets the
// throttle's record and the e-mail's count.
void signIn(Call& call) {
  auto f = call.form({{"email", FieldKind::line, 254}, {"password", FieldKind::line, 128}});
  const std::string& email = f.text("email");
  if (email.empty() || f.text("password").empty()) return sendSignin(call, 200, 0, texts::kEmptyFields);
  std::string email_key = lowercase(email);
  const std::string& address = call.request.remote_addr;
  auto& guesses = call.context.password_guesses;
  auto& throttle = call.context.sign_in_throttle;
  if (auto wait = throttle.waitFor(email_key, address); wait.count() > 0) {
    sendSignin(call, 429, 0, texts::kTooManyAttempts);
    return sayRetryAfter(call, wait);
  }
  if (guessesUsedUp(guesses, email_key, address)) {
    sendSignin(call, 429, 0, texts::kTooManyAttempts);
    // The longer wait is the one to announce: with 30 seconds left for the address and 90 for the
    // e-mail, a try after 30 would be refused again.
    return sayRetryAfter(
        call, std::max(guesses.per_address.retryAfter(address), guesses.per_email.retryAfter(email_key)));
  }

  auto account = call.context.storage.accountByEmail(email);
  auto& hasher = call.context.hasher;
  // An account without a password hash is treated like a missing one. Both go through the hasher's
  // verifyUnknown rather than returning early, and end in the same answer as a wrong password.
  bool known = account && !account->password_hash.empty();
  if (!(known ? hasher.verify(account->password_hash, f.text("password"))
              : hasher.verifyUnknown(f.text("password")))) {
    throttle.recordFailure(email_key, address);
    countWrongGuess(guesses, email_key, address);
    return sendSignin(call, 200, 0, texts::kWrongCredentials);
  }
  throttle.recordSuccess(email_key, address);
  // The address's count is kept on purpose: if it were cleared too, a client could sign in to an
  // account of its own between guesses and never reach the limit.
  guesses.per_email.clear(email_key);
  sendSignin(call, 200, 1, texts::kSignedIn, issueToken(call, account->id));
}

// The email field carries a social id in the form of an address, with the configured mail domain
// after the "@". The part before it is confirmed with the provider and then used to find the
// account.
void socialSignIn(Call& call) {
  auto f = call.form({{"email", FieldKind::line, 254}, {"access_token", FieldKind::line, 4096}});
  const std::string& email = f.text("email");
  // Splitting at the last "@" turns "a@b@x" into the id "a@b", which looksLikeSocialId then
  // refuses because of its "@".
  auto at = email.rfind('@');
  if (email.empty() || f.text("access_token").empty() || at == std::string::npos || at == 0)
    return sendSignin(call, 200, 0, texts::kEmptyFields);
  std::string social_id = email.substr(0, at);
  const std::string& address = call.request.remote_addr;
  auto& guesses = call.context.password_guesses;
  if (lowercase(email.substr(at + 1)) != lowercase(call.context.settings.social.mail_domain) ||
      !looksLikeSocialId(social_id))
    return sendSignin(call, 200, 0, texts::kSocialNotConfirmed);
  if (guessesUsedUp(guesses, "", address)) return sendSignin(call, 429, 0, texts::kTooManyAttempts);

  switch (call.context.social.check(social_id, f.text("access_token"))) {
    case SocialCheck::unavailable:
      return sendSignin(call, 502, 0, texts::kSocialUnavailable);
    case SocialCheck::refused:
      countWrongGuess(guesses, "", address);
      return sendSignin(call, 200, 0, texts::kSocialNotConfirmed);
    case SocialCheck::confirmed:
      break;
  }
  // Looked up after the confirmation, so whether an account exists for an id is told only to a
  // caller whose token the provider has confirmed for it.
  auto account = call.context.storage.accountBySocialId(social_id);
  if (!account) return sendSignin(call, 200, 0, texts::kNoSocialAccount);
  sendSignin(call, 200, 1, texts::kSignedIn, issueToken(call, account->id));
}

void userInfo(Call& call) {
  Id account_id = signedInAccount(call);
  auto account = call.context.storage.account(account_id);
  // A token can be accepted while its account is no longer found; the caller then gets the same
  // 401 as without a token.
  if (!account) throw RequestError(401, texts::kSignInFirst);
  sendRecord(call.response,
             records::UserInfoAnswer{1, static_cast<int>(account->id), account->title, account->email,
                                     account->first_name, account->last_name, account->gender});
}

void resetPassword(Call& call) {
  auto f = call.form({{"email", FieldKind::line, 254}});
  if (f.text("email").empty()) return sendStatus(call.response, 200, 0, texts::kEmptyFields);
  // Every request with an e-mail counts here, not just failed ones, and it counts before the
  // lookup, so asking for unknown e-mails uses up the limits as well.
  if (!withinRateLimits(call, call.context.reset_requests, lowercase(f.text("email")))) return;
  auto account = call.context.storage.accountByEmail(f.text("email"));
  if (!account) return sendStatus(call.response, 200, 0, texts::kNoSuchAccount);
  std::string code = newToken();
  // With reset_code_minutes at 30, a request at 12:00 stores 12:30 as the end, and the mail names
  // the same 30 minutes. Storage receives the hash of the code; the code itself appears in the
  // link.
  auto expires = call.context.clock() + std::chrono::minutes(call.context.settings.reset_code_minutes);
  call.context.storage.setResetCode(account->id, secretHash(code), epochSeconds(expires));
  std::string link = call.context.public_url + "/reset-password/?code=" + code;
  // The mail goes to the address stored with the account, not to the text typed into the form.
  call.context.outbox.send({account->email, texts::kResetSubject,
                            "مرحباً،\n\nلإعادة تعيين كلمة المرور افتح هذا الرابط خلال " +
                                std::to_string(call.context.settings.reset_code_minutes) + " دقيقة:\n" +
                                link + "\n\nإذا لم تطلب ذلك فتجاهل هذه الرسالة.\n",
                            "reset"});
  sendStatus(call.response, 200, 1, texts::kResetSent);
}

// The text comes ready-made from the activation records, so the response is filled directly
// instead of through sendRecord.
void sendActivationAnswer(Call& call, int http_status, int status, std::string_view message) {
  call.response.status = http_status;
  call.response.setContent(records::activationAnswerText(status, message), "application/json; charset=utf-8");
}

// A missing e-mail, an unknown account, an account without a code and a wrong code all get the
// same answer and all count as a wrong guess, so the answer does not tell which e-mails are
// registered.
void activate(Call& call) {
  auto f = call.form({{"token", FieldKind::line, 32}, {"email", FieldKind::line, 254}});
  std::string email_key = lowercase(f.text("email"));
  const std::string& address = call.request.remote_addr;
  auto& guesses = call.context.code_guesses;
  if (guessesUsedUp(guesses, email_key, address))
    return sendActivationAnswer(call, 429, 0, texts::kTooManyAttempts);

  auto account =
      f.text("email").empty() ? std::nullopt : call.context.storage.accountByEmail(f.text("email"));
  auto stored = account ? call.context.storage.activationCode(account->id) : std::nullopt;
  // The order matters: stored is tested before it is dereferenced. The typed code is hashed with
  // the same secret as in mailActivationCode, otherwise no code would match.
  if (!stored || f.text("token").empty() ||
      !sameHash(*stored, keyedCodeHash(call.context.server_secret, f.text("token")))) {
    countWrongGuess(guesses, email_key, address);
    return sendActivationAnswer(call, 200, -1, records::kWrongActivationCodeMessage);
  }
  // stored can hold a value only when account does, so account may be dereferenced here.
  call.context.storage.activate(account->id);
  guesses.per_email.clear(email_key);
  sendActivationAnswer(call, 200, 1, texts::kActivated);
}

// Only a valid token can be signed out, so a stranger's guess learns nothing.
void signOut(Call& call) {
  // Called for its exception: a token without an account ends the request with 401 before anything
  // is revoked. The returned id is not needed.
  signedInAccount(call);
  call.context.storage.revokeToken(presentedToken(call));
  sendStatus(call.response, 200, 1, texts::kSignedOut);
}

}  // namespace

// Paths are compared exactly, with their case and final slash, so the mixed spellings below are
// part of the interface to the app. Sign-up adds signupWork, which picks the queue for each
// request in place of the fixed kind.
std::vector<Route> accountRoutes() {
  return {{Method::post, "/api/Sign-up/", signUp, Work::hashing, signupWork},
          {Method::post, "/api/Sign-in/", signIn, Work::hashing},
          {Method::post, "/api/Social/Sign-in/", socialSignIn, Work::outbound},
          {Method::get, "/api/userinfo/", userInfo},
          {Method::post, "/api/resetPassword/", resetPassword},
          {Method::post, "/API/demo_user_activate/", activate},
          {Method::post, "/api/Sign-out/", signOut}};
}

}  // namespace lawh::server
