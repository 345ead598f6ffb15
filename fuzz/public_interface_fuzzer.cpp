// Drives the public interface as a careless caller would: random argument
// lists, texts, symmetries and move texts. Every call must return or throw
// mirrorix::Error (bad arguments) or std::bad_alloc; and the streaming
// rewrite, fed in pieces of random sizes, must give the one-shot bytes.
#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "mirrorix/mirrorix.h"

namespace {

// Pieces of arguments, most of them valid, a few near misses.
constexpr const char* kArguments[] = {"-0",  "-1",   "-2",   "-3",    "-4",   "-5",  "-6",        "-7",
                                      "-8",  "-rle", "-RLE", "-sol",  "-SOL", "-group", "-GROUP", "-10",
                                      "-05", "-70",  "-9",   "-Rle",  "-",    "-00", "-4294967306", "x"};

class PieceSource final : public mirrorix::ByteSource {
 public:
  PieceSource(std::string_view text, uint8_t seed) : rest_(text), seed_(seed) {}
  size_t read(std::span<char> buffer) override {
    seed_ = static_cast<uint8_t>(seed_ * 73 + 41);
    const size_t size = std::min({static_cast<size_t>(seed_ % 67) + 1, buffer.size(), rest_.size()});
    std::copy_n(rest_.data(), size, buffer.data());
    rest_.remove_prefix(size);
    return size;
  }

 private:
  std::string_view rest_;
  uint8_t seed_;
};

class StringSink final : public mirrorix::ByteSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

mirrorix::Options readOptions(FuzzInput& input) {
  mirrorix::Options options;
  const size_t count = input.takeByte() % 5;
  for (size_t i = 0; i < count; ++i) {
    try {
      mirrorix::applyArgument(options, input.pick(kArguments));
    } catch (const mirrorix::Error&) {
      // A bad argument leaves the options as they were.
    }
  }
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  try {
    const mirrorix::Options options = readOptions(input);
    const int option = static_cast<int8_t>(input.takeByte());
    const mirrorix::Symmetry symmetry = mirrorix::symmetryFromOption(std::clamp(option, 0, 7));
    const uint8_t seed = input.takeByte();
    const std::string text = input.rest();

    const std::string whole = mirrorix::rewrite(text, options);
    PieceSource source(text, seed);
    StringSink sink;
    mirrorix::rewrite(source, sink, options);
    if (sink.text != whole) fuzzFailure("streamed rewrite differs from the one-shot rewrite");

    for (const mirrorix::Level& level : mirrorix::levels(text)) {
      static_cast<void>(mirrorix::transformBoard(level.rows, symmetry));
      for (const mirrorix::Solution& solution : level.solutions) {
        if (mirrorix::transformMoves(mirrorix::transformMoves(solution.moves, symmetry), mirrorix::inverse(symmetry)) !=
            solution.moves) {
          fuzzFailure("a move text turned there and back changed");
        }
      }
    }
    const std::string packed = mirrorix::packRuns(text);
    // Counts multiply: "999999999l" rightly asks for a gigabyte. A text with
    // three digits in all expands to at most a thousand times its length.
    if (std::count_if(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) <= 3) {
      static_cast<void>(mirrorix::unpackMoves(text));
    }
    static_cast<void>(mirrorix::splitMoves(packed, options.width, seed));
    static_cast<void>(mirrorix::symmetryFromOption(option));  // throws for most bytes
  } catch (const mirrorix::Error&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
