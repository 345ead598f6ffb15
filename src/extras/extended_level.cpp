#include "extras/extended_level.h"

#include "extras/tokenizer.h"

void ExtendedLevel::onPositions(const std::string& value) {
  c_Tokenizer tokens(value.c_str(), TokenizerText::borrowed);
  tokens.getToken();
  while (tokens.kind == TokenKind::number) {
    positions.push_back(static_cast<int32_t>(tokens.numberValue));  // low 32 bits
    if (tokens.getToken() == TokenKind::comma) tokens.getToken();
  }
}
