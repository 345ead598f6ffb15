// The same file rewritten twice: read from a regular file, and through a pipe
// that a second thread fills in pieces whose sizes the input picks, so that
// reads end at arbitrary points (inside a CR LF, a tab, a long line). Both
// rewrites must give the same bytes.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "mirrorix/options.h"
#include "rewrite/rewrite_file.h"
#include "fuzz_input.h"
#include "stream/file_stream.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

constexpr size_t kPieceSizes[] = {1, 2, 3, 7, 64, 4096, 65536, 200000};

std::string rewriteByName(const std::string& name, const Options& options) {
  c_FileStream input;
  if (!input.open(name.c_str(), c_FileStream::kOpenForReading)) fuzzFailure("cannot open " + name);
  c_StringStream output;
  rewriteFile(input, output, options);
  if (input.readFailed()) fuzzFailure("read failed: " + name);
  return output.content();
}

void writeAll(int fd, const char* bytes, size_t count) {
  while (count != 0) {
    const ssize_t done = ::write(fd, bytes, count);
    if (done <= 0) return;
    bytes += done;
    count -= static_cast<size_t>(done);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  Options options;
  const uint8_t choice = input.takeByte();
  options.allEight = choice % 9 == 8;
  options.symmetry = static_cast<mirrorix::Symmetry>(choice % 8);
  const uint8_t flags = input.takeByte();
  options.boards = (flags & 1) != 0 ? mirrorix::BoardPacking::packedDash : mirrorix::BoardPacking::drawn;
  options.solutions = (flags & 2) != 0 ? mirrorix::SolutionPacking::packed : mirrorix::SolutionPacking::asWritten;
  options.width = (flags & 4) != 0 ? 10 : 0;
  const size_t piece = input.pick(kPieceSizes);
  const std::string text = input.rest();

  char fileName[] = "/tmp/mirrorix-fuzz-XXXXXX";
  const int file = mkstemp(fileName);
  if (file < 0) fuzzFailure("mkstemp failed");
  writeAll(file, text.data(), text.size());
  close(file);
  const std::string fromFile = rewriteByName(fileName, options);
  unlink(fileName);

  int ends[2];
  if (pipe(ends) != 0) fuzzFailure("pipe failed");
  std::thread writer([&text, piece, end = ends[1]] {
    for (size_t at = 0; at < text.size(); at += piece) {
      writeAll(end, text.data() + at, std::min(piece, text.size() - at));
    }
    close(end);
  });
  const std::string fromPipe = rewriteByName("/dev/fd/" + std::to_string(ends[0]), options);
  writer.join();
  close(ends[0]);

  if (fromFile != fromPipe) fuzzFailure("a pipe gave other bytes than the file");
  return 0;
}
