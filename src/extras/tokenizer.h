// Splits one line of header text into tokens: punctuation, identifiers,
// signed decimal numbers and quoted strings, with '#' starting a comment that
// ends the line. ExtendedLevel reads the numbers of a POSITIONS line with it
// (extended_level.h); it knows nothing of level files. Kept for callers of
// the library: the tool does not link it.
#pragma once

#include <cstdint>
#include <memory>

namespace mirrorix::internal {

// Token kinds returned by getToken and kept in `kind`; the numbers are
// those of the original design.
enum class TokenKind : int32_t {
  other = 0,  // a character that starts no token; not consumed
  leftBrace = 1,
  rightBrace = 2,
  leftParen = 3,
  rightParen = 4,
  comma = 5,
  colon = 6,
  semicolon = 7,
  equals = 8,
  dot = 9,
  twoDots = 10,
  identifier = 11,
  number = 12,
  string = 13,
  badString = 14,  // a quoted string ending in a lone backslash
  end = 15,        // end of the text, or '#' (not consumed)
};

// Whether the tokenizer keeps a copy of its text or reads the caller's.
enum class TokenizerText : uint8_t { borrowed, copied };

class c_Tokenizer {
 public:
  // Reads `text` (null reads as empty), up to a trailing line feed. A
  // borrowed `text` must outlive the tokenizer.
  c_Tokenizer(const char* text, TokenizerText ownership);
  c_Tokenizer(const c_Tokenizer&) = delete;
  c_Tokenizer& operator=(const c_Tokenizer&) = delete;

  // Reads the next token, stores its kind in `kind` and returns it.
  TokenKind getToken();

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
  TokenKind kind = TokenKind::other;

 private:
  void readNumber();
  void readIdentifier();
  TokenKind readQuoted();
  void releaseDecoded();

  std::unique_ptr<char[]> ownText_;  // set when the text was copied
  std::unique_ptr<char[]> decoded_;
  uint32_t decodedLength_ = 0;
};

}  // namespace mirrorix::internal
