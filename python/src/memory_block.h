// Large blocks of memory for the texts and cells the extension hands to
// Python: grown without initialising, and given huge pages when large.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace mirrorix_python {

// Touching tens of megabytes of fresh memory page by page can cost more than
// the work that fills it (on a virtual machine here, 55 MB took 150 ms in
// 4 KiB pages and a tenth of that in huge pages), so a block of 4 MiB or
// more asks for transparent huge pages, as numpy does for its arrays.
inline void adviseHugePages(void* data, size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr size_t kLeast = size_t{4} << 20;
  constexpr uintptr_t kPage = 4096;
  if (size < kLeast) return;
  const auto begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kPage - 1);
  if (end > begin) static_cast<void>(madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE));
#else
  static_cast<void>(data);
  static_cast<void>(size);
#endif
}

// A growing block of bytes whose memory is never initialised for nothing.
class Block {
 public:
  Block() = default;
  Block(Block&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  Block& operator=(Block&&) = delete;
  ~Block() { std::free(data_); }

  char* data() { return data_; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }

  // Room for `count` more bytes after the used ones; commit() what was written.
  char* room(size_t count) {
    if (count > capacity_ - size_) grow(size_ + count);
    return data_ + size_;
  }
  void commit(size_t count) { size_ += count; }
  void append(const char* bytes, size_t count) {
    if (count == 0) return;
    std::memcpy(room(count), bytes, count);
    size_ += count;
  }
  void reserve(size_t capacity) {
    if (capacity > capacity_) grow(capacity);
  }
  // Gives back the room beyond the used bytes (a large block shrinks in
  // place).
  void shrink() {
    if (size_ == 0 || size_ == capacity_) return;
    if (void* data = std::realloc(data_, size_)) {
      data_ = static_cast<char*>(data);
      capacity_ = size_;
    }
  }

 private:
  void grow(size_t least) {
    const size_t capacity = std::max({least, capacity_ + capacity_ / 2, size_t{4096}});
    void* data = std::realloc(data_, capacity);  // a large block moves without a copy (mremap)
    if (data == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(data);
    capacity_ = capacity;
    adviseHugePages(data_, capacity_);
  }

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace mirrorix_python
