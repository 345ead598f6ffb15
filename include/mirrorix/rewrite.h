// Rewriting a whole level file, as the command line does for each file it
// is given: every board turned (or written eight times) and packed as the
// options ask, every solution turned with its board, packed and split, and
// every other line copied unchanged in its place, with CR LF line ends and
// tabs expanded. The bytes are the command line's for the same options.
//
// Cost: one pass over the input; time grows with the bytes, plus the group
// search (`groups`), which gives up after a second per packed text. Memory
// holds only what is still open: the rows of the board being read, the
// solution being read and a block of input and of output.
//
// Thread safety: rewrites share no state; any number may run at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "mirrorix/export.h"
#include "mirrorix/options.h"

namespace mirrorix {

// The rewrite of the file `text`. Throws std::bad_alloc when a board or the
// output does not fit in memory, and mirrorix::Error for an Options field
// outside its enumerators ("invalid symmetry: 9", a number cast to the
// type); never for the text, as level text is never an error.
[[nodiscard]] MIRRORIX_API std::string rewrite(std::string_view text, const Options& options);

// About how many bytes the rewrite of `inputSize` bytes writes, for room
// taken at once: CR LF for LF and boards drawn at full width make the
// output somewhat larger than the input. A guess, neither bound: -8 writes
// eight boards, packing makes the output smaller.
constexpr uint64_t expectedOutputSize(uint64_t inputSize) { return inputSize + inputSize / 8 + 4096; }

// Where a streaming rewrite pulls its input from.
class MIRRORIX_API ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills the front of `buffer` with the next bytes of the input and returns
  // how many; 0 means the input has ended. A source that fails ends the
  // input by returning 0 and keeps the failure to report itself; what was
  // read up to there is rewritten. May throw; the exception passes through
  // rewrite after the output so far has been handed to the sink.
  virtual size_t read(std::span<char> buffer) = 0;
};

// Where a streaming rewrite hands its output.
class MIRRORIX_API ByteSink {
 public:
  virtual ~ByteSink() = default;
  // The next bytes of the output; `bytes` is valid only during the call.
  // Chunks are large (tens of kilobytes) except the last. May throw; the
  // exception passes through rewrite.
  virtual void write(std::string_view bytes) = 0;
  // Called after each read with the count of input bytes read so far, for a
  // progress display. Does nothing unless overridden.
  virtual void progress(uint64_t bytesRead) { static_cast<void>(bytesRead); }
};

// The rewrite of everything `source` gives, handed to `sink` in chunks.
// Options are checked as above before anything is read or written. The
// bytes are those of rewrite(text, options) for the same input, however
// the source cuts it. On std::bad_alloc the output made so far goes to the
// sink before the exception leaves, as the command line writes what it has
// before its message.
MIRRORIX_API void rewrite(ByteSource& source, ByteSink& sink, const Options& options);

}  // namespace mirrorix
