// The wide move-letter run against the plain one on arbitrary bytes, read
// from a buffer of exactly the text's size so that a load past it is seen.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "characters/move_letter_run.h"
#include "fuzz_input.h"

using namespace mirrorix::internal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto text = std::make_unique<char[]>(size);
  std::memcpy(text.get(), data, size);
  const size_t plain = moveLetterRunPlain(text.get(), size);
  for (size_t i = 0; i < plain; ++i) {
    if (!isMoveLetter(text[i])) fuzzFailure("the plain run takes a byte that is no move letter");
  }
  if (plain < size && isMoveLetter(text[plain])) fuzzFailure("the plain run stops at a move letter");
#if defined(MIRRORIX_WIDE_MOVE_LETTER_RUN)
  if (moveLetterRunWide(text.get(), size) != plain) fuzzFailure("the wide and plain runs differ");
#endif
  return 0;
}
