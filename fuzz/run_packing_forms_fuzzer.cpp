// The run packer's wide form against its plain one on arbitrary bytes and
// styles: both fed the same pieces into a buffer of exactly the text's size
// (a store past it shows under AddressSanitizer), and the wide one also in
// place, must pack alike, and so must packRuns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "packing/run_packing.h"

using namespace mirrorix::internal;

namespace {

constexpr char kSpaces[] = {kRemoved, '-', '_', ' ', 'l'};
constexpr char kSeparators[] = {kRemoved, '|', '\n', '-'};
constexpr uint32_t kPieceSizes[] = {1, 7, 8, 9, 12, 15, 16, 17, 31, 33, 1000000};

enum class Form { plain, wide };

void feed(RunPacker& packer, Form form, const char* text, size_t length) {
#if defined(MIRRORIX_WIDE_RUN_PACKING)
  if (form == Form::wide) {
    packer.addWide(text, length);
    return;
  }
#endif
  (void)form;
  packer.addPlain(text, length);
}

std::string packInPieces(Form form, const std::string& text, size_t piece, RunStyle style) {
  std::vector<char> room(text.size());
  RunPacker packer(style, room.data());
  for (size_t at = 0; at < text.size(); at += piece) {
    feed(packer, form, text.data() + at, std::min(piece, text.size() - at));
  }
  return {room.data(), static_cast<size_t>(packer.finish() - room.data())};
}

std::string packInPlace(Form form, std::string text, RunStyle style) {
  RunPacker packer(style, text.data());
  feed(packer, form, text.data(), text.size());
  text.resize(static_cast<size_t>(packer.finish() - text.data()));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const RunStyle style{.space = input.pick(kSpaces),
                       .rowSeparator = input.pick(kSeparators),
                       .letterCase = input.takeByte() % 2 == 0 ? LetterCase::keep : LetterCase::lower};
  const size_t piece = input.pick(kPieceSizes);
  const std::string text = input.rest();

  const std::string want = packInPieces(Form::plain, text, text.size() + 1, style);
  if (packInPieces(Form::plain, text, piece, style) != want) fuzzFailure("the plain form packs pieces otherwise");
  if (packInPieces(Form::wide, text, text.size() + 1, style) != want) fuzzFailure("the wide form packs otherwise");
  if (packInPieces(Form::wide, text, piece, style) != want) fuzzFailure("the wide form packs pieces otherwise");
  if (packInPlace(Form::wide, text, style) != want) fuzzFailure("the wide form packs otherwise in place");
  std::string packed = text;
  packRuns(packed, style);
  if (packed != want) fuzzFailure("packRuns packs otherwise than the plain form");
  return 0;
}
