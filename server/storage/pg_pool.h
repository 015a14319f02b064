// A fixed number of PostgreSQL connections shared by the request threads: a thread borrows one for a
// statement or a transaction and gives it back when its Lease ends; a thread finding none free waits.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage/pg_connection.h"

namespace lawh::server {

class PgPool {
 public:
  class Lease {
   public:
    Lease(PgPool& pool, std::unique_ptr<PgConnection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Lease() { pool_.giveBack(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PgConnection* operator->() { return connection_.get(); }
    PgConnection& operator*() { return *connection_; }

   private:
    PgPool& pool_;
    std::unique_ptr<PgConnection> connection_;
  };

  // Opens size connections at once, so that a wrong address fails at start. Throws StorageError.
  PgPool(const std::string& uri, int size);
  Lease borrow();
  PoolUse use();

 private:
  void giveBack(std::unique_ptr<PgConnection> connection);

  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
  int size_ = 0;
  int waiting_ = 0;
  std::uint64_t waits_ = 0;
};

}  // namespace lawh::server
