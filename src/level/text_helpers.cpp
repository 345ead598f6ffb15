#include "level/text_helpers.h"

#include <algorithm>

size_t trimLeft(std::string& text) {
  const size_t removed = std::min(text.find_first_not_of(kBlanks), text.size());
  text.erase(0, removed);
  return removed;
}

void trimRight(std::string& text, std::string_view set) {
  const size_t last = text.find_last_not_of(set);
  text.erase(last == std::string::npos ? 0 : last + 1);
}

void toUpperAscii(std::string& text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
}
