//===- adt/owned.hpp - A pointer that owns its object -----------*- C++ -*-===//
//
// `Owned<T>` owns one heap object of type T, or nothing once moved from: the
// part of `std::unique_ptr` the macros use. It is here because <memory>
// costs every translation unit that includes it about 0.3 s of compile
// time with libstdc++ in C++20 (its `unique_ptr` pulls in <ostream> for an
// `operator<<`), and the core is compiled on its users' critical path.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <utility>

#include "adt/annotations.hpp"

namespace kairon_macros {

template <class T>
class KAIRON_MACROS_OWNER(T) Owned {
 public:
  // Takes `object`, made by `new`; null is nothing.
  explicit Owned(T* object) noexcept : object_(object) {}
  Owned(Owned&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      delete object_;
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { delete object_; }

  [[nodiscard]] T& operator*() const noexcept { return *object_; }
  [[nodiscard]] T* operator->() const noexcept { return object_; }
  [[nodiscard]] explicit operator bool() const noexcept { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace kairon_macros
