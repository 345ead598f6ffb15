// Drives the public interface over one file, for instruction counts
// (bench/instructions_per_byte.sh runs it under callgrind) and for the
// memory the level range holds beyond the text:
//   api_walk levels FILE             walks every level, prints the count
//   api_walk rewrite OPTION... FILE  rewrites through the public interface
//   api_walk load FILE               only reads the file, for the difference
// Both print the largest number of heap bytes held at once beyond the text.
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "mirrorix/mirrorix.h"

namespace {

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

void noteAllocation(void* block) {
  const size_t live = liveBytes += malloc_usable_size(block);
  size_t peak = peakBytes.load();
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
  }
}

}  // namespace

void* operator new(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  noteAllocation(block);
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  liveBytes -= malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, size_t) noexcept { operator delete(block); }

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: api_walk levels FILE | api_walk rewrite [OPTION...] FILE\n";
    return 2;
  }
  const std::string mode = argv[1];
  std::ifstream file(argv[argc - 1], std::ios::binary | std::ios::ate);
  std::string text(static_cast<size_t>(file.tellg()), '\0');
  file.seekg(0);
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  const size_t before = liveBytes.load();
  peakBytes = before;
  size_t count = 0;
  if (mode == "load") {
    count = text.size();
  } else if (mode == "levels") {
    for (const mirrorix::Level& level : mirrorix::levels(text)) count += level.height > 0 ? 1 : 0;
  } else {
    const std::vector<std::string_view> arguments(argv + 2, argv + argc - 1);
    count = mirrorix::rewrite(text, mirrorix::parseArguments(arguments)).size();
  }
  std::printf("%s: %zu; held beyond the text at most %zu bytes\n", mode.c_str(), count, peakBytes.load() - before);
  return 0;
}
