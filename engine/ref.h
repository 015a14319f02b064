#pragma once

// Non-owning references across objects that read as null once their target is gone.
//
// Every Object and Component is Trackable: it owns a shared "alive" flag that its destructor clears.
// A Ref<T> keeps that flag, never the target, so holding one never keeps anything alive and never
// dangles. Compare: a raw pointer across objects is never stored anywhere in the app.

#include <memory>

namespace lawh {

class Trackable {
 public:
  Trackable() : alive_(std::make_shared<bool>(true)) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { *alive_ = false; }
  const std::shared_ptr<bool>& aliveFlag() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), alive_(target ? target->aliveFlag() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  Ref(const Ref<U>& other) : target_(other.get()), alive_(other.get() ? other.get()->aliveFlag() : nullptr) {}

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace lawh
