// Move turning's wide form against its plain one on arbitrary bytes under a
// picked symmetry: both must turn every text alike.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "geometry/sqr_sokoban_level.h"

using namespace mirrorix::internal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const mirrorix::Symmetry symmetry = mirrorix::kAllSymmetries[input.takeByte() % mirrorix::kAllSymmetries.size()];
  const std::string text = input.rest();
  std::string plain = text;
  transformMoveTextPlain(plain, symmetry);
  std::string chosen = text;
  transformMoveText(chosen, symmetry);
  if (chosen != plain) fuzzFailure("move turning as built turns otherwise than the plain form");
#if defined(MIRRORIX_WIDE_MOVE_TURNING)
  std::string wide = text;
  transformMoveTextWide(wide, symmetry);
  if (wide != plain) fuzzFailure("the wide form of move turning turns otherwise than the plain one");
#endif
  return 0;
}
