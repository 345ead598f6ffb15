// The line reader's fast path against the plain one on the same bytes: the
// target's wide 64-byte scan (SSE2, WebAssembly SIMD or NEON; built in every
// build, whichever form the line reader uses) and the plain one give the
// same masks on every window, and the line reader, reading the bytes in place
// and from a stream in pieces of a picked size, gives exactly the lines of
// c_TextStream::readLine.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "stream/line_end_block.h"
#include "stream/line_reader.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

constexpr uint32_t kPieceSizes[] = {1, 3, 63, 64, 65, 4096};

// Delivers at most `piece` bytes per read, as a pipe may.
class PieceStream : public c_StringStream {
 public:
  PieceStream(const std::string& bytes, uint32_t piece) : piece_(piece) { setContent(bytes); }
  uint32_t read(void* buffer, uint32_t count) override {
    return c_StringStream::read(buffer, std::min(count, piece_));
  }

 private:
  uint32_t piece_;
};

void checkBlocks(const std::string& bytes) {
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string window = bytes.substr(at, kLineEndBlockSize);
    window.resize(kLineEndBlockSize, 'x');
    const LineEndBlock plain = scanLineEndBlockPlain(window.data());
#if defined(MIRRORIX_WIDE_LINE_SCAN)
    const LineEndBlock wide = scanLineEndBlockWide(window.data());
    if (wide.ends != plain.ends || wide.tabs != plain.tabs) fuzzFailure("the wide and plain scans differ");
#endif
    for (unsigned i = 0; i < kLineEndBlockSize; ++i) {
      const bool end = window[i] == '\r' || window[i] == '\n';
      if (((plain.ends >> i) & 1) != uint64_t{end}) fuzzFailure("a line end mask is wrong");
      if (((plain.tabs >> i) & 1) != uint64_t{window[i] == '\t'}) fuzzFailure("a tab mask is wrong");
    }
  }
}

std::vector<std::string> readAll(LineReader& reader) {
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint32_t piece = input.pick(kPieceSizes);
  const std::string bytes = input.rest();
  checkBlocks(bytes);

  c_StringStream text;
  text.setContent(bytes);
  std::vector<std::string> want;
  std::string line;
  while (!text.isEof()) {
    text.readLine(line, kTabWidth);
    want.push_back(line);
  }
  LineReader inPlace{std::string_view(bytes)};
  if (readAll(inPlace) != want) fuzzFailure("the line reader reads other lines in place than the text stream");
  PieceStream stream(bytes, piece);
  LineReader pieces(stream);
  if (readAll(pieces) != want) fuzzFailure("the line reader reads other lines from pieces than the text stream");
  return 0;
}
