/*
 * Scans one line left to right from `position`. Each getToken call skips blanks, picks the token
 * kind from the first character and moves `position` past the token. Numbers land in
 * `numberValue`, identifier bounds in `identifierStart`/`identifierEnd`, and quoted strings in a
 * decoded buffer. The text is either copied or read in place, and the decoded buffer lasts until
 * the next string or identifier.
 */
#include "extras/tokenizer.h"

#include <cstring>
#include <limits>

#include "characters/digits.h"

namespace mirrorix::internal {

namespace {

bool isLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; }
bool isWhite(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }
bool isQuote(char ch) { return ch == '"' || ch == '\'' || ch == '`'; }

// The value of a hexadecimal digit, or -1.
int hexValue(char ch) {
  if (isDigit(ch)) return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Escape letters sit at the position of the byte they stand for.
constexpr char kEscapeTable[] = "xxxxxxxabtnvfrxxxxxxxxxxxxxxxxxx";

TokenKind punctuationKind(char ch) {
  switch (ch) {
    case '{': return TokenKind::leftBrace;
    case '}': return TokenKind::rightBrace;
    case '(': return TokenKind::leftParen;
    case ')': return TokenKind::rightParen;
    case ',': return TokenKind::comma;
    case ':': return TokenKind::colon;
    case ';': return TokenKind::semicolon;
    case '=': return TokenKind::equals;
    default: return TokenKind::other;
  }
}

}  // namespace

c_Tokenizer::c_Tokenizer(const char* source, TokenizerText ownership) {
  if (source == nullptr) return;
  size_t size = std::strlen(source);
  if (size > std::numeric_limits<uint32_t>::max()) size = std::numeric_limits<uint32_t>::max();
  length = static_cast<uint32_t>(size);
  // Only one trailing line feed is dropped, and only from `length`; a copy still holds it, and a
  // '\r' before it stays but reads as blank.
  if (length > 0 && source[length - 1] == '\n') --length;
  if (ownership == TokenizerText::copied) {
    ownText_ = std::make_unique<char[]>(size + 1);
    std::memcpy(ownText_.get(), source, size + 1);
    text = ownText_.get();
  } else {
    text = source;
  }
}

TokenKind c_Tokenizer::getToken() {
  while (position < length && isWhite(text[position])) ++position;
  tokenStart = position;
  if (position >= length) return kind = TokenKind::end;
  const char ch = text[position];
  // '#' is not consumed, so every later call also returns end.
  if (ch == '#') return kind = TokenKind::end;
  // A lone sign is a number too: "-" gives 0, and "+-5" gives 0 followed by -5.
  if (isDigit(ch) || ch == '+' || ch == '-') {
    readNumber();
    return kind = TokenKind::number;
  }
  if (isQuote(ch)) return kind = readQuoted();
  if (isLetter(ch)) {
    readIdentifier();
    return kind = TokenKind::identifier;
  }
  if (ch == '.') {
    ++position;
    if (position < length && text[position] == '.') {
      ++position;
      return kind = TokenKind::twoDots;
    }
    return kind = TokenKind::dot;
  }
  // An unknown character is left in place, so the caller must step past it or getToken returns
  // other again.
  kind = punctuationKind(ch);
  if (kind != TokenKind::other) ++position;
  return kind;
}

// A sign counts only as the token's first character; the value wraps in 64 bits.
void c_Tokenizer::readNumber() {
  uint64_t value = 0;
  bool negative = false;
  for (; position < length; ++position) {
    const char ch = text[position];
    if (ch == '+' || ch == '-') {
      if (position != tokenStart) break;
      negative = ch == '-';
    } else if (isDigit(ch)) {
      value = value * 10 + static_cast<uint64_t>(ch - '0');
    } else {
      break;
    }
  }
  // Two's-complement negation: "-12" gives 2^64 - 12, which reads as -12 once cast.
  if (negative) value = ~value + 1;
  numberValue = static_cast<int64_t>(value);
}

void c_Tokenizer::readIdentifier() {
  identifierStart = position;
  while (position < length && (isLetter(text[position]) || isDigit(text[position]))) ++position;
  identifierEnd = position;
  // An identifier discards the last decoded string, so decoded() is null after it; numbers and
  // punctuation keep it.
  releaseDecoded();
}

TokenKind c_Tokenizer::readQuoted() {
  releaseDecoded();
  // The decoded text is never longer than the rest of the line, so length + 1 bytes always
  // suffice.
  decoded_ = std::make_unique<char[]>(static_cast<size_t>(length) + 1);
  char* out = decoded_.get();
  uint32_t count = 0;
  TokenKind result = TokenKind::string;
  const char quote = text[position++];
  // A missing closing quote ends the string at the line's end and still yields string, not
  // badString.
  while (position < length) {
    const char ch = text[position++];
    if (ch == quote) break;
    if (ch != '\\') {
      out[count++] = ch;
      continue;
    }
    if (position >= length) {
      result = TokenKind::badString;
      break;
    }
    const char escape = text[position++];
    if (escape == 'x') {
      int value = 0;
      // Up to two hex digits are taken; with none, the escape gives the byte 0.
      for (int digits = 0; digits < 2 && position < length && hexValue(text[position]) >= 0;
           ++digits) {
        value = value * 16 + hexValue(text[position++]);
      }
      out[count++] = static_cast<char>(value);
    } else if (const char* slot = std::strchr(kEscapeTable, escape);
               slot != nullptr && escape != '\0') {
      out[count++] = static_cast<char>(slot - kEscapeTable);
    } else {
      out[count++] = escape;
    }
  }
  out[count] = '\0';
  decodedLength_ = count;
  return result;
}

void c_Tokenizer::releaseDecoded() {
  decoded_.reset();
  decodedLength_ = 0;
}

}  // namespace mirrorix::internal
