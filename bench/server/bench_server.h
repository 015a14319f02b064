// A lawh-server on 127.0.0.1 for the benchmarks, with one signed-in family, in a temporary folder (or
// the one already listening at LAWH_BENCH_PORT, started with "--password-cost minimum").
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/api/api_server.h"
#include "server/storage/storage.h"

namespace lawh::server {

// A parent signed up and signed in, with one child.
struct BenchFamily {
  std::string token;
  std::string kid;
};

class BenchServer {
 public:
  // tune changes the settings of an in-process server (defaults: minimum password cost, an SQLite
  // file; a postgresql:// db_path works too).
  explicit BenchServer(const std::function<void(ServerSettings&)>& tune = {});
  // A lawh-server already listening on 127.0.0.1 at port (started with "--password-cost minimum").
  explicit BenchServer(int port);
  ~BenchServer();
  BenchServer(const BenchServer&) = delete;
  BenchServer& operator=(const BenchServer&) = delete;

  int port() const { return port_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::string& token() const { return family_.token; }
  const std::string& kid() const { return family_.kid; }
  // The letters' content ids, in level order.
  const std::vector<std::string>& contents() const { return contents_; }
  // A progress post of the first family's child, as the app sends it.
  std::string progressPost(const std::string& content_id, int progress) const;
  std::string progressPost(const BenchFamily& family, const std::string& content_id, int progress) const;

  // One more family, with an e-mail never used before (raise signups_per_address for many).
  BenchFamily addFamily() const;
  // The child's stored progress per letter, in the order of contents().
  std::vector<int> letterProgress(const BenchFamily& family) const;

 private:
  void readContents();

  std::filesystem::path folder_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<ApiServer> server_;
  std::thread thread_;
  int port_ = 0;
  BenchFamily family_;
  std::vector<std::string> contents_;
};

}  // namespace lawh::server
