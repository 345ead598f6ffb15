// The header line tokenizer on arbitrary text, copied or borrowed: every
// token ends inside the text, every token but "other" and "end" moves the
// position forward, "end" stays "end", and the details of each kind (the
// identifier's span, the decoded string, the number's value) are consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "extras/tokenizer.h"
#include "fuzz_input.h"

using namespace mirrorix::internal;

namespace {

bool isIdentifierCharacter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
}

void checkToken(const c_Tokenizer& tokens, TokenKind kind, uint32_t before) {
  if (tokens.position > tokens.length || tokens.tokenStart > tokens.position || tokens.tokenStart < before) {
    fuzzFailure("a token lies outside the text");
  }
  const std::string token(tokens.text + tokens.tokenStart, tokens.position - tokens.tokenStart);
  switch (kind) {
    case TokenKind::other:
    case TokenKind::end:
      if (tokens.position != tokens.tokenStart) fuzzFailure("'other' or 'end' consumed a character");
      return;
    case TokenKind::identifier:
      if (tokens.identifierStart != tokens.tokenStart || tokens.identifierEnd != tokens.position) {
        fuzzFailure("the identifier's span is not the token");
      }
      for (char ch : token) {
        if (!isIdentifierCharacter(ch)) fuzzFailure("identifier holds [" + token + "]");
      }
      break;
    case TokenKind::string:
    case TokenKind::badString:
      if (tokens.decoded() == nullptr || tokens.decodedLength() >= token.size() + 1 ||
          tokens.decoded()[tokens.decodedLength()] != '\0') {
        fuzzFailure("the decoded string does not fit its token [" + token + "]");
      }
      break;
    case TokenKind::number:
      // Short plain numbers read as the C library reads them.
      if (token.size() <= 18 && token.find_first_not_of("0123456789") == std::string::npos &&
          tokens.numberValue != std::strtoll(token.c_str(), nullptr, 10)) {
        fuzzFailure("number [" + token + "] read as " + std::to_string(tokens.numberValue));
      }
      break;
    default:
      break;
  }
  if (tokens.position == tokens.tokenStart) fuzzFailure("a token of kind " + std::to_string(static_cast<int32_t>(kind)) + " is empty");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const TokenizerText ownership =
      (input.takeByte() & 1) != 0 ? TokenizerText::copied : TokenizerText::borrowed;
  const std::string text = input.rest();  // read up to its first NUL, as a C text
  c_Tokenizer tokens(text.c_str(), ownership);
  if (tokens.length > text.size()) fuzzFailure("the length passes the text");

  for (uint32_t calls = 0;; ++calls) {
    if (calls > 2 * text.size() + 2) fuzzFailure("the tokenizer does not come to an end");
    const uint32_t before = tokens.position;
    const TokenKind kind = tokens.getToken();
    if (kind != tokens.kind || kind < TokenKind::other || kind > TokenKind::end) {
      fuzzFailure("getToken returned kind " + std::to_string(static_cast<int32_t>(kind)));
    }
    checkToken(tokens, kind, before);
    if (kind == TokenKind::end) {
      if (tokens.getToken() != TokenKind::end) fuzzFailure("'end' is followed by another token");
      break;
    }
    if (kind == TokenKind::other) ++tokens.position;  // a caller skips what it cannot use
  }
  return 0;
}
