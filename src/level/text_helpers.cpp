#include "level/text_helpers.h"

#include "characters/ascii_case.h"

namespace mirrorix::internal {

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Sets are a handful of bytes: a plain loop beats a library search call.
bool inSet(std::string_view set, char ch) {
  for (const char member : set) {
    if (member == ch) return true;
  }
  return false;
}

}  // namespace

size_t trimLeft(std::string& text) {
  size_t removed = 0;
  while (removed < text.size() && isBlank(text[removed])) ++removed;
  if (removed != 0) text.erase(0, removed);
  return removed;
}

void trimRight(std::string& text, std::string_view set) {
  size_t length = text.size();
  while (length != 0 && inSet(set, text[length - 1])) --length;
  text.resize(length);
}

void toUpperAscii(std::string& text) {
  for (char& ch : text) ch = toUpperAscii(ch);
}

}  // namespace mirrorix::internal
