/*
 * Checks who may call the server's paths, through real requests to a test server holding two
 * families. A token opens only its own family's children: another child's id is answered with 403,
 * the family's own with 200. Without a known token the listed paths answer 401. Paths that take a
 * child are kept in a table with the function that builds their form, so one loop covers them.
 */
#include <gtest/gtest.h>

#include "account/records/progress_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

// A new path that takes a child's id belongs in the table below, with a function that puts the
// given id into its form; both child tests then cover it.
struct ChildScopedCall {
  const char* path;
  records::FormFields (*form)(Id kid_id);
};

records::FormFields progressPost(Id kid) {
  return records::toForm(records::ProgressForm{static_cast<int>(kid), 86, 100});
}
records::FormFields studentId(Id kid) {
  return records::toForm(records::StudentIdForm{static_cast<int>(kid)});
}

const ChildScopedCall kChildScopedCalls[] = {
    {"/api/update-student-progress/", progressPost},
    {"/api/get_student_all_progress/", studentId},
    {"/api/get_student_progress/", studentId},
};

class Access : public ::testing::Test {
 protected:
  // Must stay above the families: members are built in the order they are declared, and both
  // families are made on this server.
  TestServer server;
  Family mine = makeFamily(server, "mine@gmail.com");
  Family theirs = makeFamily(server, "theirs@gmail.com");
};

TEST_F(Access, EveryChildScopedPathRefusesAnotherFamilysChild) {
  for (const auto& call : kChildScopedCalls) {
    // The second id lies far past the two made here. It must get the same 403, so the answer does
    // not tell whether a child exists.
    for (Id kid : {theirs.kid_id, theirs.kid_id + 1000}) {
      auto answer = server.client().post(call.path, call.form(kid), mine.token);
      EXPECT_EQ(answer.status, 403) << call.path << " kid " << kid;
      EXPECT_EQ(answer.json()["status"], 0) << call.path;
      EXPECT_FALSE(answer.json().contains("letters_content")) << call.path;
    }
  }
  // A refusal must also leave no trace: the progress post above may not have stored anything for
  // the other child.
  EXPECT_TRUE(server.storage().progress(theirs.kid_id).empty());
}

TEST_F(Access, EveryChildScopedPathServesTheFamilysOwnChild) {
  for (const auto& call : kChildScopedCalls)
    EXPECT_EQ(server.client().post(call.path, call.form(mine.kid_id), mine.token).status, 200) << call.path;
}

TEST_F(Access, EveryAuthorizedPathRefusesAMissingOrUnknownToken) {
  const std::vector<std::pair<std::string, std::string>> calls = {
      {"GET", "/api/userinfo/"},
      {"GET", "/api/get-registred-kids/"},
      {"POST", "/api/register-kid/"},
      {"GET", "/api/studentInfo/"},
      {"POST", "/api/get_student_all_progress/"},
      {"POST", "/api/get_student_progress/"},
      {"POST", "/api/update-student-progress/"},
      {"GET", "/api/get_message_list/"},
      {"POST", "/api/api_add_new_message/"},
      {"POST", "/api/set_read_message/"},
      {"GET", "/api/unread_notfications/"},
      {"GET", "/api/get_all_event/"},
  };
  for (const auto& [method, path] : calls) {
    // No token, a short unknown one and one of 64 characters. The body is empty, so the 401 has to
    // come before the form's fields are looked at.
    for (const std::string& token : {std::string(), std::string("not-a-token"), std::string(64, 'f')}) {
      auto answer = server.client().send(method, path, "", "application/x-www-form-urlencoded", token);
      EXPECT_EQ(answer.status, 401) << method << " " << path << " '" << token << "'";
      EXPECT_EQ(answer.json()["status"], 0) << path;
    }
  }
}

}  // namespace
}  // namespace lawh::server::testing
