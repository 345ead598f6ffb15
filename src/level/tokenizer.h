// Splits one line of header text into tokens: punctuation, identifiers,
// signed decimal numbers and quoted strings, with '#' starting a comment that
// ends the line. The parser reads the numbers of a POSITIONS line with it;
// it knows nothing of level files.
#pragma once

#include <cstdint>
#include <memory>

class c_Tokenizer {
 public:
  // Token kinds returned by getToken and kept in `kind`.
  static constexpr int32_t kOther = 0;  // a character that starts no token; not consumed
  static constexpr int32_t kLeftBrace = 1;
  static constexpr int32_t kRightBrace = 2;
  static constexpr int32_t kLeftParen = 3;
  static constexpr int32_t kRightParen = 4;
  static constexpr int32_t kComma = 5;
  static constexpr int32_t kColon = 6;
  static constexpr int32_t kSemicolon = 7;
  static constexpr int32_t kEquals = 8;
  static constexpr int32_t kDot = 9;
  static constexpr int32_t kTwoDots = 10;
  static constexpr int32_t kIdentifier = 11;
  static constexpr int32_t kNumber = 12;
  static constexpr int32_t kString = 13;
  static constexpr int32_t kBadString = 14;  // a quoted string ending in a lone backslash
  static constexpr int32_t kEnd = 15;        // end of the text, or '#' (not consumed)

  // Reads `text` (null reads as empty), up to a trailing line feed. With
  // `copy` the tokenizer keeps its own copy; otherwise `text` must outlive it.
  c_Tokenizer(const char* text, bool copy);
  c_Tokenizer(const c_Tokenizer&) = delete;
  c_Tokenizer& operator=(const c_Tokenizer&) = delete;

  // Reads the next token, stores its kind in `kind` and returns it.
  int32_t getToken();

  // The last quoted string with its escapes decoded, zero-ended, or null.
  // A decoded byte 0 hides the rest from readers that stop at it; use
  // decodedLength for the whole.
  const char* decoded() const { return decoded_.get(); }
  uint32_t decodedLength() const { return decodedLength_; }

  const char* text = nullptr;
  uint32_t position = 0;
  uint32_t length = 0;
  uint32_t identifierStart = 0;
  uint32_t identifierEnd = 0;  // just after the identifier's last character
  uint32_t tokenStart = 0;
  int64_t numberValue = 0;
  int32_t kind = kOther;

 private:
  void readNumber();
  void readIdentifier();
  int32_t readQuoted();
  void releaseDecoded();

  std::unique_ptr<char[]> ownText_;  // set when the text was copied
  std::unique_ptr<char[]> decoded_;
  uint32_t decodedLength_ = 0;
};
