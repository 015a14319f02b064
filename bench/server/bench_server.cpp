/*
 * Gives the benchmarks a server to talk to, either one run in this process on its own thread or
 * one already listening at a given port. Both constructors first settle the port, then sign up a
 * family and read the letters' ids over HTTP, since every later request is built from that port,
 * token, child and id list. The destructor stops and cleans up only what was started here.
 */
#include "bench/server/bench_server.h"

#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "account/records/progress_records.h"
#include "server/storage/open_storage.h"

namespace lawh::server {

BenchServer::BenchServer(int port) : port_(port) {
  family_ = addFamily();
  readContents();
}

BenchServer::BenchServer(const std::function<void(ServerSettings&)>& tune) {
  // The variable wins over tune, which is then not called. server_ stays null on this path, and
  // the destructor takes that as nothing to stop or delete.
  if (const char* port = std::getenv("LAWH_BENCH_PORT")) {
    port_ = std::atoi(port);
    family_ = addFamily();
    readContents();
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "lawh-bench-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in pattern, so the path is taken from it
  // only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  ServerSettings s;
  s.db_path = (folder_ / "lawh.db").string();
  s.outbox_dir = (folder_ / "outbox").string();
  s.log_file = (folder_ / "requests.log").string();
  s.secret_file = (folder_ / "secret").string();
  // Port 0 lets the system pick a free port, which bind() hands back below.
  s.port = 0;
  s.password_cost = PasswordCost::minimum();
  // Runs after the defaults and before the storage is opened, so a db_path set by tune is the one
  // used.
  if (tune) tune(s);
  storage_ = openStorage(s.db_path, true);
  server_ = std::make_unique<ApiServer>(s, *storage_);
  // Binding comes before the thread starts, so port_ is known by the time addFamily() connects.
  port_ = server_->bind();
  thread_ = std::thread([this] { server_->run(); });
  family_ = addFamily();
  readContents();
}

BenchServer::~BenchServer() {
  if (!server_) return;
  // The join would wait for run() without this stop, and the folder goes last, once the thread no
  // longer uses it.
  server_->stop();
  thread_.join();
  std::error_code ec;
  // The error_code form reports a failed removal without throwing out of the destructor.
  std::filesystem::remove_all(folder_, ec);
}

std::string BenchServer::progressPost(const std::string& content_id, int progress) const {
  return progressPost(family_, content_id, progress);
}

std::string BenchServer::progressPost(const BenchFamily& family, const std::string& content_id,
                                      int progress) const {
  std::string body =
      "student-id=" + family.kid + "&content-id=" + content_id + "&progress=" + std::to_string(progress);
  return "POST /api/update-student-progress/ HTTP/1.1\r\nHost: bench\r\nAuthorization: Token " +
         family.token + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The e-mail is new on every run, so an external server can be measured again and again.
BenchFamily BenchServer::addFamily() const {
  // Tells apart families added within one clock tick, also from several threads. The %40 in the
  // address is an @ already encoded for the form.
  static std::atomic<int> families{0};
  httplib::Client c(baseUrl());
  std::string email = "bench." + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                      "." + std::to_string(families++) + "%40gmail.com";
  c.Post("/api/Sign-up/",
         "email=" + email +
             "&password=secret-123&name=Sara&father_name=Ali&mother_name=Ali&"
             "last_name=Ali&level=1&age=01%2F03%2F2015&FACEBOOK=&GMAIL=&className=&telephone=&mobile=&gender="
             "female",
         "application/x-www-form-urlencoded");
  auto signed_in =
      c.Post("/api/Sign-in/", "email=" + email + "&password=secret-123", "application/x-www-form-urlencoded");
  if (!signed_in) throw std::runtime_error("the server does not answer");
  BenchFamily family;
  family.token = nlohmann::json::parse(signed_in->body)["token"];
  httplib::Headers auth{{"Authorization", "Token " + family.token}};
  family.kid = nlohmann::json::parse(c.Get("/api/get-registred-kids/", auth)->body)["data"][0]["pk"];
  return family;
}

void BenchServer::readContents() {
  httplib::Client c(baseUrl());
  auto letters = nlohmann::json::parse(c.Get("/api/get_letters/")->body);
  for (const auto& entry : letters["letters"]) contents_.push_back(entry["pk"]);
}

std::vector<int> BenchServer::letterProgress(const BenchFamily& family) const {
  httplib::Client c(baseUrl());
  httplib::Headers auth{{"Authorization", "Token " + family.token}};
  auto answer = c.Post("/api/get_student_progress/", auth, "student_id=" + family.kid,
                       "application/x-www-form-urlencoded");
  if (!answer) throw std::runtime_error("the server does not answer");
  auto letters = nlohmann::json::parse(answer->body)["letters_content"];
  std::vector<int> progress;
  // The answer is keyed by letter, so kLetterKeys sets the order of the result. The values arrive
  // as strings, and stoi throws on one that is not a number.
  for (std::string_view key : records::kLetterKeys)
    progress.push_back(std::stoi(letters[std::string(key)].get<std::string>()));
  return progress;
}

}  // namespace lawh::server
