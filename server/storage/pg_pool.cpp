/*
 * Hands out idle connections under one mutex and takes them back, waking one waiting borrower for
 * each connection returned.
 */
#include "server/storage/pg_pool.h"

namespace lawh::server {

PgPool::PgPool(const std::string& uri, int size) : size_(size) {
  for (int i = 0; i < size; ++i) idle_.push_back(std::make_unique<PgConnection>(uri));
}

PgPool::Lease PgPool::borrow() {
  std::unique_lock lock(mutex_);
  if (idle_.empty()) {
    ++waits_;
    ++waiting_;
    freed_.wait(lock, [this] { return !idle_.empty(); });
    --waiting_;
  }
  auto connection = std::move(idle_.back());
  idle_.pop_back();
  // Unlocked before the reset, which talks to the server and may take long; other threads can
  // borrow and return connections meanwhile.
  lock.unlock();
  if (connection->broken()) connection->reset();
  return Lease(*this, std::move(connection));
}

PoolUse PgPool::use() {
  std::lock_guard lock(mutex_);
  return {size_, size_ - static_cast<int>(idle_.size()), waiting_, waits_};
}

void PgPool::giveBack(std::unique_ptr<PgConnection> connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
  }
  freed_.notify_one();
}

}  // namespace lawh::server
