/*
 * These tests send malformed requests and check that the server refuses them cleanly: broken
 * forms, wrong integer text, oversized bodies, wrong methods and unknown paths. Most cases start
 * from one good form, spoil a single thing with the helpers below and pass the answer to
 * expectRefused. The last test goes the other way and shows that JSON and multipart bodies are
 * accepted like a form.
 */
#include <gtest/gtest.h>

#include "account/records/sign_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

// Works on a copy, so the caller's form stays good for the next case. An existing field is
// overwritten in place and an unknown one is appended: "name" gets a new value, while "is_admin"
// becomes an extra field.
records::FormFields with(records::FormFields form, const std::string& name, const std::string& value) {
  bool found = false;
  for (auto& [n, v] : form)
    if (n == name) v = value, found = true;
  if (!found) form.emplace_back(name, value);
  return form;
}

records::FormFields without(records::FormFields form, const std::string& name) {
  std::erase_if(form, [&](const auto& field) { return field.first == name; });
  return form;
}

struct BadSignUp {
  const char* what;
  std::string body;
  std::string content_type = "application/x-www-form-urlencoded";
};

class BadInput : public ::testing::Test {
 protected:
  TestServer server;
  records::FormFields good = signupForm("bad.input@gmail.com", "secret-123");

  // A refusal means 400, status 0 and a message with text in it. The type is tested before
  // get<std::string>(), which throws on a value that is not a string.
  void expectRefused(const Answer& answer, const std::string& what) {
    EXPECT_EQ(answer.status, 400) << what;
    auto json = answer.json();
    EXPECT_EQ(json["status"], 0) << what;
    EXPECT_TRUE(json["message"].is_string() && !json["message"].get<std::string>().empty()) << what;
  }
};

TEST_F(BadInput, MalformedSignUpsGet400AndCreateNoAccount) {
  // The repeated field and "%G1" are appended to the encoded text by hand, because with() would
  // replace the field and encodeForm would escape the percent sign. In "\xC3\x28" the second byte
  // cannot continue the first; "\xC0\xAF" spells "/" in two bytes where UTF-8 allows only one.
  const std::vector<BadSignUp> cases = {
      {"a missing field", encodeForm(without(good, "mobile"))},
      {"an extra field", encodeForm(with(good, "is_admin", "1"))},
      {"a field given twice", encodeForm(good) + "&name=again"},
      {"an over-long name", encodeForm(with(good, "name", std::string(101, 'x')))},
      {"invalid UTF-8", encodeForm(with(good, "name", "\xC3\x28"))},
      {"an over-long UTF-8 form", encodeForm(with(good, "name", "\xC0\xAF"))},
      {"a control character", encodeForm(with(good, "father_name", "Ali\nBcc: x"))},
      {"a malformed escape", encodeForm(good) + "&name=%G1"},
      {"a gender that is neither", encodeForm(with(good, "gender", "other"))},
      {"an age that is not a date", encodeForm(with(good, "age", "2015"))},
      {"an e-mail without @", encodeForm(with(good, "email", "bad.input.gmail.com"))},
      {"a JSON body of the wrong shape", R"({"email": ["x"]})", "application/json"},
      {"a JSON body that is not JSON", R"({"email": )", "application/json"},
  };
  for (const auto& c : cases)
    expectRefused(server.client().send("POST", "/api/Sign-up/", c.body, c.content_type), c.what);
  // Checked once after the whole list: a sign-up that slipped through would show up as an account
  // or as an activation mail.
  EXPECT_FALSE(server.storage().accountByEmail("bad.input@gmail.com").has_value());
  EXPECT_TRUE(server.mails().empty());
}

TEST_F(BadInput, WrongTypesInIntegerFieldsGet400) {
  Family family = makeFamily(server, "typed@gmail.com");
  // Besides plain non-numbers, these are texts a lenient parser would take: "1.5" and "0x10" start
  // with digits, "+1" and " 1" have a prefix, and 99999999999 exceeds 32 bits.
  for (std::string value : {"abc", "1.5", "", "+1", "99999999999", "0x10", " 1"}) {
    // Sent with a valid token, so that the refusal concerns the value and not a missing sign-in.
    auto answer = server.client().post("/api/get_student_progress/", {{"student_id", value}}, family.token);
    expectRefused(answer, "student_id=" + value);
  }
}

TEST_F(BadInput, ABodyOver64KbGets400) {
  std::string body = "email=";
  // 70 * 1024 is 71680 bytes, plus 6 for "email=", against 65536 for 64 KB.
  body.append(70 * 1024, 'a');  // not "email=" + std::string(...): GCC 12 warns wrongly about that
  auto answer = server.client().send("POST", "/api/Sign-in/", body, "application/x-www-form-urlencoded");
  expectRefused(answer, "a large body");
}

TEST_F(BadInput, WrongMethodsGet400AndUnknownPaths404) {
  // Known paths with a method they do not take: the answer is 400, which keeps them apart from the
  // 404 of an unknown path.
  for (const auto& [method, path] :
       std::vector<std::pair<std::string, std::string>>{{"GET", "/api/Sign-in/"},
                                                        {"PUT", "/api/Sign-up/"},
                                                        {"POST", "/api/get_letters/"},
                                                        {"DELETE", "/api/userinfo/"},
                                                        {"PATCH", "/api/update-student-progress/"}}) {
    expectRefused(server.client().send(method, path, "", "application/x-www-form-urlencoded"),
                  method + " " + path);
  }
  auto unknown = server.client().get("/api/no-such-path/");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.json()["status"], 0);
}

TEST_F(BadInput, AFormPostedAsJsonOrMultipartIsReadLikeAForm) {
  std::string json = R"({"email": "json.parent@gmail.com", "password": "secret-123", "name": "سارة",
    "father_name": "علي", "mother_name": "علي", "last_name": "علي", "level": "1", "age": "01/03/2015",
    "FACEBOOK": "", "GMAIL": "", "className": "", "telephone": "", "mobile": "", "gender": "male"})";
  auto answer = server.client().send("POST", "/api/Sign-up/", json, "application/json");
  EXPECT_EQ(answer.as<records::SignUpAnswer>().status, 1);

  std::string boundary = "lawhboundary";
  // Each part opens with two dashes and the boundary, and the last boundary gets two more dashes
  // to close the body. The header below names the boundary without them. This sign-in uses the
  // account the JSON request created, so it also proves that the JSON fields were stored.
  std::string multipart =
      "--" + boundary +
      "\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\njson.parent@gmail.com\r\n--" + boundary +
      "\r\nContent-Disposition: form-data; name=\"password\"\r\n\r\nsecret-123\r\n--" + boundary + "--\r\n";
  auto signed_in =
      server.client().send("POST", "/api/Sign-in/", multipart, "multipart/form-data; boundary=" + boundary);
  EXPECT_EQ(signed_in.as<records::SignInAnswer>().status, 1);
}

}  // namespace
}  // namespace lawh::server::testing
