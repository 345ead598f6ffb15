#include "level/text_helpers.h"

#include <array>
#include <cstdint>

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Membership in a short set of bytes, looked up in a bitmap: the library's
// find_*_not_of searches the set once per character, which shows on the
// board rows of every level.
class ByteSet {
 public:
  explicit ByteSet(std::string_view set) {
    for (char ch : set) {
      const auto byte = static_cast<unsigned char>(ch);
      bits_[byte / 64] |= uint64_t{1} << (byte % 64);
    }
  }
  bool contains(char ch) const {
    const auto byte = static_cast<unsigned char>(ch);
    return ((bits_[byte / 64] >> (byte % 64)) & 1) != 0;
  }

 private:
  std::array<uint64_t, 4> bits_{};
};

}  // namespace

size_t trimLeft(std::string& text) {
  size_t removed = 0;
  while (removed < text.size() && isBlank(text[removed])) ++removed;
  if (removed != 0) text.erase(0, removed);
  return removed;
}

void trimRight(std::string& text, std::string_view set) {
  const ByteSet members(set);
  size_t length = text.size();
  while (length != 0 && members.contains(text[length - 1])) --length;
  text.resize(length);
}

void toUpperAscii(std::string& text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
}
