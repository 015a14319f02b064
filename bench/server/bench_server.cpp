#include "bench/server/bench_server.h"

#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "server/storage/open_storage.h"

namespace lawh::server {

BenchServer::BenchServer(const std::function<void(ServerSettings&)>& tune) {
  if (const char* port = std::getenv("LAWH_BENCH_PORT")) {
    port_ = std::atoi(port);
    signUp(baseUrl());
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "lawh-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  ServerSettings s;
  s.db_path = (folder_ / "lawh.db").string();
  s.outbox_dir = (folder_ / "outbox").string();
  s.log_file = (folder_ / "requests.log").string();
  s.secret_file = (folder_ / "secret").string();
  s.port = 0;
  s.password_cost = PasswordCost::minimum();
  if (tune) tune(s);
  storage_ = openStorage(s.db_path, true);
  server_ = std::make_unique<ApiServer>(s, *storage_);
  port_ = server_->bind();
  thread_ = std::thread([this] { server_->run(); });
  signUp(server_->baseUrl());
}

BenchServer::~BenchServer() {
  if (!server_) return;
  server_->stop();
  thread_.join();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string BenchServer::progressPost(const std::string& content_id, int progress) const {
  std::string body =
      "student-id=" + kid_ + "&content-id=" + content_id + "&progress=" + std::to_string(progress);
  return "POST /api/update-student-progress/ HTTP/1.1\r\nHost: bench\r\nAuthorization: Token " + token_ +
         "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The family's e-mail is new on every run, so an external server can be measured again and again.
void BenchServer::signUp(const std::string& url) {
  httplib::Client c(url);
  std::string email =
      "bench." + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "%40gmail.com";
  c.Post("/api/Sign-up/",
         "email=" + email +
             "&password=secret-123&name=Sara&father_name=Ali&mother_name=Ali&"
             "last_name=Ali&level=1&age=01%2F03%2F2015&FACEBOOK=&GMAIL=&className=&telephone=&mobile=&gender="
             "female",
         "application/x-www-form-urlencoded");
  auto signed_in =
      c.Post("/api/Sign-in/", "email=" + email + "&password=secret-123", "application/x-www-form-urlencoded");
  if (!signed_in) throw std::runtime_error("the server does not answer");
  token_ = nlohmann::json::parse(signed_in->body)["token"];
  httplib::Headers auth{{"Authorization", "Token " + token_}};
  kid_ = nlohmann::json::parse(c.Get("/api/get-registred-kids/", auth)->body)["data"][0]["pk"];
  auto letters = nlohmann::json::parse(c.Get("/api/get_letters/")->body);
  for (const auto& entry : letters["letters"]) contents_.push_back(entry["pk"]);
}

}  // namespace lawh::server
