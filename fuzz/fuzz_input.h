// A fuzz input read as a few choice bytes followed by the data proper, so
// that every target can pick its options from the input it is given and the
// fuzzer can mutate options and data alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // The next byte, or 0 once the input is used up.
  uint8_t takeByte() { return used_ < size_ ? data_[used_++] : 0; }

  // One of `choices`, picked by the next byte.
  template <typename T, size_t N>
  T pick(const T (&choices)[N]) {
    return choices[takeByte() % N];
  }

  // Everything not taken yet.
  std::string rest() {
    std::string text(reinterpret_cast<const char*>(data_) + used_, size_ - used_);
    used_ = size_;
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t used_ = 0;
};

// Ends the run with a message; libFuzzer reports it as a crash and keeps the input.
[[noreturn]] void fuzzFailure(const std::string& what);
