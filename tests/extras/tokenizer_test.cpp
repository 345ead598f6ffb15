/*
 * Tests the tokenizer by calling getToken step by step and turning each current token into a short
 * text with describe, so whole token sequences can be compared with expected lists. tokenize
 * borrows the input and calls getToken once per expected entry. The lists therefore also show what
 * further calls return after the end, or after a token the tokenizer leaves in place. The
 * remaining tests check token offsets, the dropped trailing line feed, how long the decoded string
 * text lives, and that the copied mode keeps its own text.
 */
#include "extras/tokenizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace mirrorix::internal;

namespace {

// The decoded text of a string token, bytes below 32 written as \xNN.
std::string visible(const char* bytes, uint32_t length) {
  std::string text;
  for (uint32_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Control bytes are escaped so a decoded NUL or tab shows up in a failure message; byte 9
    // becomes "\x09", four characters plus the terminator, which fits the 8-byte buffer.
    if (byte < 32) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      text += escaped;
    } else {
      text += bytes[i];
    }
  }
  return text;
}

// The current token as a short text: "12" for a number, "id:abc", "str:..",
// "bad:..", "end", "other", or the punctuation itself.
std::string describe(const c_Tokenizer& tokens) {
  switch (tokens.kind) {
    case TokenKind::number: return std::to_string(tokens.numberValue);
    case TokenKind::identifier:
      return "id:" + std::string(tokens.text + tokens.identifierStart,
                                 tokens.identifierEnd - tokens.identifierStart);
    case TokenKind::string: return "str:" + visible(tokens.decoded(), tokens.decodedLength());
    case TokenKind::badString: return "bad:" + visible(tokens.decoded(), tokens.decodedLength());
    case TokenKind::end: return "end";
    case TokenKind::other: return "other";
    default: break;
  }
  // Kinds the switch does not handle index this table by their numeric value, so its order has to
  // match TokenKind's punctuation values, with entry 0 unused.
  static const char* const kPunctuation[] = {"", "{", "}", "(", ")", ",", ":", ";", "=", ".", ".."};
  return kPunctuation[static_cast<int>(tokens.kind)];
}

std::vector<std::string> tokenize(const char* text, size_t count) {
  // Borrowed mode reads `text` in place, so the caller's string must outlive the tokenizer, as it
  // does within this call.
  c_Tokenizer tokens(text, TokenizerText::borrowed);
  std::vector<std::string> seen;
  // The count comes from the expected list, so a list ending in "end", "end" checks that asking
  // past the end keeps answering end.
  for (size_t i = 0; i < count; ++i) {
    tokens.getToken();
    seen.push_back(describe(tokens));
  }
  return seen;
}

TEST(Tokenizer, Tokens) {
  // Cases worth tracing: "+-5 - +" gives 0, -5, 0, 0 because a sign with no digit after it reads
  // as the number 0; 12345678901234567890 exceeds int64 and wraps modulo 2^64 to
  // -6101065172474983726; "\xg" decodes to byte 0 followed by g; an unclosed quote still gives a
  // string, but a trailing backslash gives a bad string; "?" repeats "other" because it is not
  // consumed.
  const struct {
    const char* text;
    std::vector<std::string> want;
  } cases[] = {
      {"  12, -7 ,+3", {"12", ",", "-7", ",", "3", "end"}},
      {"12abc", {"12", "id:abc", "end"}},
      {"a.b..c", {"id:a", ".", "id:b", "..", "id:c", "end"}},
      {"5 # note", {"5", "end", "end"}},
      {"{}():;=", {"{", "}", "(", ")", ":", ";", "=", "end"}},
      {"\t_x9 y\r\n", {"id:_x9", "id:y", "end"}},
      {"+-5 - +", {"0", "-5", "0", "0", "end"}},
      {"12345678901234567890", {"-6101065172474983726", "end"}},
      {"-9223372036854775808", {"-9223372036854775808", "end"}},
      {"'it\\'s'", {"str:it's", "end"}},
      {"\"\\x41\" \"\\xg\" \"\\x4\"", {"str:A", "str:\\x00g", "str:\\x04", "end"}},
      {"`\\a\\b\\t\\n\\v\\f\\r\\q\\\\\\\"` 'a\"b'", {"str:\\x07\\x08\\x09\\x0a\\x0b\\x0c\\x0dq\\\"", "str:a\"b", "end"}},
      {"\"open", {"str:open", "end"}},
      {"\"ab\\", {"bad:ab", "end"}},
      {"?", {"other", "other"}},
      {"1 ?", {"1", "other", "other"}},
      {"", {"end", "end"}},
      {"ab\n", {"id:ab", "end"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tokenize(c.text, c.want.size()), c.want) << "text: " << c.text;
  }
}

TEST(Tokenizer, PositionsOfTokens) {
  c_Tokenizer tokens("12abc ?", TokenizerText::borrowed);
  // Before the first getToken call, the kind already reads as other.
  EXPECT_EQ(tokens.kind, TokenKind::other);
  EXPECT_EQ(tokens.getToken(), TokenKind::number);
  EXPECT_EQ(tokens.getToken(), TokenKind::identifier);
  // The identifier offsets index into text: "abc" in "12abc ?" spans offsets 2 up to 5.
  EXPECT_EQ(tokens.identifierStart, 2u);
  EXPECT_EQ(tokens.identifierEnd, 5u);
  EXPECT_EQ(tokens.getToken(), TokenKind::other);
  EXPECT_EQ(tokens.tokenStart, 6u);
  EXPECT_EQ(tokens.position, 6u);  // not consumed: the caller must skip it
}

TEST(Tokenizer, TrailingLineFeedIsNotRead) {
  // Only the final LF is dropped from the length: "ab\r\n" keeps its CR, so its length is 3.
  EXPECT_EQ(c_Tokenizer("ab\n", TokenizerText::borrowed).length, 2u);
  EXPECT_EQ(c_Tokenizer("ab\r\n", TokenizerText::borrowed).length, 3u);
  // A null text gives length 0 in either mode, and the first getToken call reports end.
  EXPECT_EQ(c_Tokenizer(nullptr, TokenizerText::copied).length, 0u);
  c_Tokenizer none(nullptr, TokenizerText::borrowed);
  EXPECT_EQ(none.getToken(), TokenKind::end);
}

TEST(Tokenizer, IdentifierReleasesDecodedText) {
  // The decoded text of a string stays through a following number and is released, leaving null,
  // when an identifier is read.
  c_Tokenizer tokens("'a' 7 b", TokenizerText::borrowed);
  tokens.getToken();
  ASSERT_STREQ(tokens.decoded(), "a");
  tokens.getToken();
  EXPECT_STREQ(tokens.decoded(), "a");  // a number keeps it
  tokens.getToken();
  EXPECT_EQ(tokens.decoded(), nullptr);
}

TEST(Tokenizer, CopyOutlivesTheSource) {
  auto source = std::make_unique<char[]>(16);
  std::strcpy(source.get(), "x = 42");
  // Copied mode gives the tokenizer its own text, so the source buffer can be freed before any
  // token is read.
  c_Tokenizer tokens(source.get(), TokenizerText::copied);
  EXPECT_NE(tokens.text, source.get());
  source.reset();
  EXPECT_EQ(tokens.getToken(), TokenKind::identifier);
  EXPECT_EQ(tokens.getToken(), TokenKind::equals);
  EXPECT_EQ(tokens.getToken(), TokenKind::number);
  EXPECT_EQ(tokens.numberValue, 42);
  EXPECT_EQ(tokens.getToken(), TokenKind::end);
}

}  // namespace
