#pragma once

// A listener's registration that lasts as long as this value: destroying it (or disconnect()) removes
// the listener, so keep it as a member of whatever the listener touches. Moving it moves the
// registration. When the event goes first, the connection simply reads as disconnected.
//
//   Connection clicks = button.onClick.connect([&] { ++taps; });

#include <memory>
#include <utility>

namespace lawh {

class [[nodiscard]] Connection {
 public:
  // What a connection needs of the event it came from.
  class Source {
   public:
    virtual ~Source() = default;
    virtual bool removeListener(int id) = 0;
    virtual bool hasListener(int id) const = 0;
  };

  Connection() = default;
  Connection(std::weak_ptr<Source> source, int id) : source_(std::move(source)), id_(id) {}
  Connection(Connection&& other) noexcept
      : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      source_ = std::move(other.source_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  // True while the listener is registered with a live event.
  bool connected() const {
    auto source = source_.lock();
    return source && source->hasListener(id_);
  }
  void disconnect() {
    if (auto source = source_.lock()) source->removeListener(id_);
    source_.reset();
    id_ = 0;
  }

 private:
  std::weak_ptr<Source> source_;
  int id_ = 0;
};

}  // namespace lawh
