//===- box.hpp - A value on the heap that is always there -------*- C++ -*-===//
//
// `Box<T>` holds one T on the heap, for a type that contains itself (an
// optional format item holds an item). Unlike a `std::unique_ptr` it is
// never empty: it is made from a T, and a move moves the T into a new
// allocation, so even a moved-from box holds a (moved-from) T and every
// dereference is sound.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <memory>
#include <utility>

namespace kairon_macros {

template <class T>
class Box {
 public:
  explicit Box(T value) : value_(std::make_unique<T>(std::move(value))) {}
  Box(Box&& other) : value_(std::make_unique<T>(std::move(*other.value_))) {}
  Box& operator=(Box&& other) {
    *value_ = std::move(*other.value_);
    return *this;
  }
  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;
  ~Box() = default;

  [[nodiscard]] T& operator*() noexcept { return *value_; }
  [[nodiscard]] const T& operator*() const noexcept { return *value_; }
  [[nodiscard]] T* operator->() noexcept { return value_.get(); }
  [[nodiscard]] const T* operator->() const noexcept { return value_.get(); }

 private:
  // Never null.
  std::unique_ptr<T> value_;
};

}  // namespace kairon_macros
