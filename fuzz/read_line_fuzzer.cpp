// The line reader on arbitrary bytes: reading until isEof ends, every call
// moves forward, and every byte is accounted for: each line is the bytes up
// to the next LF, CR LF or lone CR (NUL and 0x1A included), with tabs
// expanded, and the position lands just behind the terminator. A file
// stream over the same bytes (its reads go through its own buffer) gives
// the same lines.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "stream/file_stream.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

constexpr uint32_t kTabWidths[] = {0, 1, 3, 8};

std::string withTabsExpanded(const std::string& raw, uint32_t tabWidth) {
  if (tabWidth == 0) return raw;
  std::string line;
  for (char ch : raw) {
    if (ch == '\t') {
      line.append(tabWidth - line.size() % tabWidth, ' ');
    } else {
      line += ch;
    }
  }
  return line;
}

std::vector<std::string> linesOf(c_TextStream& stream, uint32_t tabWidth) {
  std::vector<std::string> lines;
  std::string line;
  while (!stream.isEof() && lines.size() <= stream.size()) {
    stream.readLine(line, tabWidth);
    lines.push_back(line);
  }
  return lines;
}

// The lines of `bytes` as a file stream reads them from a file in memory.
void checkFileStream(const std::string& bytes, uint32_t tabWidth, const std::vector<std::string>& expected) {
  const int file = memfd_create("read_line_fuzzer", 0);
  if (file < 0) return;
  if (write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
    c_FileStream stream;
    const std::string name = "/proc/self/fd/" + std::to_string(file);
    if (stream.open(name.c_str(), c_FileStream::kOpenForReading) && linesOf(stream, tabWidth) != expected) {
      fuzzFailure("a file stream reads other lines than a string stream");
    }
  }
  close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint32_t tabWidth = input.pick(kTabWidths);
  c_StringStream stream;
  stream.setContent(input.rest());
  const std::string& bytes = stream.content();

  std::string line;
  std::vector<std::string> seen;
  size_t lines = 0;
  while (!stream.isEof()) {
    const size_t start = stream.tell();
    stream.readLine(line, tabWidth);
    if (++lines > bytes.size()) fuzzFailure("more lines than bytes");

    size_t end = bytes.find_first_of("\r\n", start);
    size_t next = bytes.size();
    if (end == std::string::npos) {
      end = bytes.size();
    } else {
      next = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
    }
    seen.push_back(line);
    if (line != withTabsExpanded(bytes.substr(start, end - start), tabWidth)) {
      fuzzFailure("line " + std::to_string(lines) + " differs from its bytes");
    }
    if (stream.tell() != next) {
      fuzzFailure("after line " + std::to_string(lines) + " the position is " + std::to_string(stream.tell()) +
                  ", not " + std::to_string(next));
    }
  }
  if (stream.tell() != bytes.size()) fuzzFailure("the reader stopped before the end");
  stream.readLine(line, tabWidth);
  if (!line.empty() || stream.tell() != bytes.size()) fuzzFailure("reading past the end moved or gave text");
  checkFileStream(bytes, tabWidth, seen);
  return 0;
}
