/*
 * This test creates a throwaway certificate with the openssl command, starts the server with it
 * and checks that a verifying client gets an answer over TLS while plain HTTP to the same port
 * does not succeed.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>

#include "account/records/content_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

TEST(Https, WithACertificateAndKeyTheServerSpeaksTls) {
  TempFolder keys;
  std::string cert = keys.file("cert.pem");
  std::string key = keys.file("key.pem");
  std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
      "-subj /CN=127.0.0.1 -keyout '" +
      key + "' -out '" + cert + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  TestServer server([&](ServerSettings& s) {
    s.cert_file = cert;
    s.key_file = key;
  });
  ASSERT_EQ(server.client().baseUrl().rfind("https://127.0.0.1:", 0), 0u);
  httplib::Client client(server.client().baseUrl());
  // The certificate is self-signed, so it serves as its own authority here.
  client.set_ca_cert_path(cert.c_str());
  client.enable_server_certificate_verification(true);
  auto answer = client.Get("/api/get_numbers/");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(records::parseLenient(answer->body).get<records::NumberList>().numbers.size(), 10u);

  httplib::Client plain("http://" + server.client().baseUrl().substr(8));
  auto refused = plain.Get("/api/get_numbers/");
  EXPECT_TRUE(!refused || refused->status != 200);
}

}  // namespace
}  // namespace lawh::server::testing
