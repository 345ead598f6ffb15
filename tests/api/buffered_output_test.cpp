// The output buffer of the public rewrite: every kind of write (the inline
// ones into the window it lends and the calls beyond it) lands in order,
// whole or handed to a sink in chunks, whatever the sizes.
#include "api/byte_streams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace mirrorix::internal;

namespace {

class ChunkSink final : public mirrorix::ByteSink {
 public:
  void write(std::string_view bytes) override { chunks.emplace_back(bytes); }
  std::vector<std::string> chunks;
};

// Bytes that tell their place: `count` letters starting at `seed`.
std::string letters(size_t count, uint32_t seed) {
  std::string text(count, ' ');
  for (size_t i = 0; i < count; ++i) text[i] = static_cast<char>('a' + (seed + i) % 26);
  return text;
}

// A run of writes of every kind and of sizes from none to past a chunk
// (256 KiB), the same for every seed; returns the bytes they write.
std::string writeMixed(c_Stream& out, uint32_t seed) {
  std::mt19937 random(seed);
  std::string expected;
  const size_t sizes[] = {0, 1, 2, 7, 62, 4096, 65536, 250000, 300000};
  for (int step = 0; step < 400; ++step) {
    const size_t size = sizes[random() % std::size(sizes)];
    const std::string text = letters(size, static_cast<uint32_t>(step));
    switch (random() % 6) {
      case 0:
        out.write(text);
        expected += text;
        break;
      case 1:
        out.writeLine(text);
        expected += text + "\r\n";
        break;
      case 2: {
        const uint32_t count = 1 + static_cast<uint32_t>(size % 3);
        out.newLine(count);
        for (uint32_t i = 0; i < count; ++i) expected += "\r\n";
        break;
      }
      case 3:
        out.write(text.data(), static_cast<uint32_t>(text.size()));
        expected += text;
        break;
      default: {
        // Room reserved, filled, and committed whole or in part.
        char* room = out.reserve(size + 1);
        EXPECT_NE(room, nullptr);
        if (room == nullptr) return expected;
        const size_t used = step % 2 == 0 ? size + 1 : size / 2;
        const std::string filled = letters(used, static_cast<uint32_t>(step) + 3);
        filled.copy(room, used);
        out.commit(used);
        expected += filled;
      }
    }
  }
  return expected;
}

}  // namespace

TEST(BufferedOutput, EveryKindOfWriteLandsInOrderWholeOrInChunks) {
  for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
    BufferedOutput whole;
    const std::string expected = writeMixed(whole, seed);
    ASSERT_GT(expected.size(), 1000000u) << "the run passes several chunks";
    EXPECT_EQ(whole.take(), expected) << "seed " << seed;
    EXPECT_EQ(whole.take(), "") << "taking empties it";

    ChunkSink sink;
    BufferedOutput chunked(&sink);
    EXPECT_EQ(writeMixed(chunked, seed), expected);
    chunked.handOver();
    std::string joined;
    for (const std::string& chunk : sink.chunks) {
      EXPECT_FALSE(chunk.empty()) << "no empty chunk is handed over";
      joined += chunk;
    }
    EXPECT_EQ(joined, expected) << "seed " << seed;
    EXPECT_GT(sink.chunks.size(), expected.size() / (512 * 1024)) << "chunks stay small";
  }
}

TEST(BufferedOutput, ExpectKeepsWhatWasGathered) {
  BufferedOutput out;
  out.writeLine("first");
  out.expect(1 << 20);
  out.writeLine("second");
  char* room = out.reserve(3);
  ASSERT_NE(room, nullptr);
  std::string_view("abc").copy(room, 3);
  out.commit(3);
  EXPECT_EQ(out.take(), "first\r\nsecond\r\nabc");
}
