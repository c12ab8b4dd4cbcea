// A value changed for the length of a block and put back when the block is left, by any way
// out (a return, an exception).
#pragma once

#include <utility>

namespace core {

template <class T>
class ScopedValue {
 public:
  // Keeps the current value of `field`, then sets it to `value`.
  ScopedValue(T& field, T value) : field_(field), kept_(field) { field_ = std::move(value); }
  // Keeps the current value of `field` only: whatever the block writes there is undone.
  explicit ScopedValue(T& field) : field_(field), kept_(field) {}
  ~ScopedValue() { field_ = std::move(kept_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

  const T& kept() const { return kept_; }

 private:
  T& field_;
  T kept_;
};

}  // namespace core
