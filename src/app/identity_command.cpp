/*
 * Runs the identity tool: parses its options, then reads each named file, each folder's level
 * files or standard input whole. It walks the levels of each input and adds one table row per
 * level, holding its first line, title, identity, solution count and the number of solutions that
 * replay to solved. The table goes to standard output through a buffer that is flushed once it
 * reaches 64 KiB. An unreadable input is reported on the console and sets the exit status to 1,
 * but the remaining names are still read; a bad command line returns 2.
 */
#include "app/identity_command.h"

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/identity_table.h"
#include "app/level_files.h"
#include "mirrorix/identity.h"
#include "mirrorix/levels.h"
#include "mirrorix/version.h"
#include "platform/file_api.h"

namespace mirrorix::internal {

namespace {

// Exit statuses: 1 when an input cannot be read or standard output refuses bytes, 2 for a bad
// command line.
constexpr int kExitOk = 0;
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "usage: mirrorix-id [--duplicates] [--] FILE|FOLDER|-...\n"
    "Writes a table of the identities of the levels of each file, each folder's\n"
    "level files (*.txt, *.sok, *.xsb, recursively) and standard input (-).\n"
    "  --duplicates  only the levels whose Unique-Id occurs more than once, by group\n"
    "  --help        this text\n"
    "  --version     the version\n";

// Output gathered and handed to standard output in large writes.
class StandardOutput {
 public:
  // Writing out on destruction means early returns still emit what was gathered, though the result
  // of that flush is lost.
  ~StandardOutput() { flush(); }
  std::string& buffer() { return buffer_; }
  void flushWhenFull() {
    if (buffer_.size() >= kFlushSize) flush();
  }
  // False when standard output refused the bytes.
  bool flush() {
    const platform::FileHandle handle = platform::getStdOutputHandle();
    size_t done = 0;
    // Writes in pieces of at most 1 GiB, because each write takes a 32-bit count. An invalid
    // handle or a failed write stops the loop early. The buffer is cleared either way, so
    // unwritten bytes are dropped and only the return value reports them.
    while (done < buffer_.size() && handle != platform::kInvalidHandle) {
      const auto chunk = static_cast<uint32_t>(std::min<size_t>(buffer_.size() - done, size_t{1} << 30));
      uint32_t written = 0;
      if (!platform::writeFile(handle, buffer_.data() + done, chunk, &written)) break;
      done += written;
    }
    const bool complete = done == buffer_.size();
    buffer_.clear();
    return complete;
  }

 private:
  static constexpr size_t kFlushSize = size_t{1} << 16;
  std::string buffer_;
};

// The whole content of the file `name` ("-": standard input) in `text`.
bool readWholeFile(const std::string& name, std::string& text) {
  // "-" is opened as /dev/stdin, so standard input takes the same path as a file.
  const std::string path = name == "-" ? "/dev/stdin" : name;
  const platform::FileHandle handle =
      platform::createFile(path.c_str(), platform::kAccessRead, false, false, platform::Creation::openExisting);
  if (handle == platform::kInvalidHandle) return false;
  text.clear();
  bool ok = true;
  for (;;) {
    constexpr size_t kChunk = size_t{1} << 20;
    const size_t at = text.size();
    // Grows the string by 1 MiB, reads into the new tail, then shrinks it to what arrived; a
    // failed read keeps none of that chunk, and a read of zero bytes ends the file.
    text.resize(at + kChunk);
    uint32_t got = 0;
    ok = platform::readFile(handle, text.data() + at, static_cast<uint32_t>(kChunk), &got);
    text.resize(at + (ok ? got : 0));
    if (!ok || got == 0) break;
  }
  // The error code is taken before the handle is closed, and it is stored in errno only after a
  // failed read, for the caller's strerror.
  const uint32_t error = platform::getLastError();
  platform::closeHandle(handle);
  if (!ok) errno = static_cast<int>(error);
  return ok;
}

// Counts the solutions whose plain moves, replayed on the level's rows, end solved.
uint32_t solvedCount(const mirrorix::Level& level) {
  uint32_t solved = 0;
  for (const mirrorix::Solution& solution : level.solutions) {
    if (mirrorix::replay(level.rows, solution.moves).solved) ++solved;
  }
  return solved;
}

struct Arguments {
  bool duplicates = false;
  std::vector<std::string> names;
};

}  // namespace

int runIdentityCommand(int argc, const char* const* argv, std::ostream& console) {
  Arguments arguments;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // After "--", every argument is a name, even one that starts with '-'.
    if (!optionsEnded && argument.starts_with("--")) {
      if (argument == "--") {
        optionsEnded = true;
      } else if (argument == "--duplicates") {
        arguments.duplicates = true;
      } else if (argument == "--help") {
        StandardOutput out;
        out.buffer() += kUsage;
        // Writes the usage to standard output and returns at once, ignoring later arguments; the
        // status is 1 if the write was refused.
        return out.flush() ? kExitOk : kExitUnreadable;
      } else if (argument == "--version") {
        StandardOutput out;
        out.buffer() += std::string("mirrorix-id ") + mirrorix::kVersion + "\n";
        return out.flush() ? kExitOk : kExitUnreadable;
      } else {
        console << "mirrorix-id: unknown option " << argument << '\n' << kUsage;
        return kExitUsage;
      }
    } else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
      console << "mirrorix-id: unknown option " << argument << '\n' << kUsage;
      return kExitUsage;
    } else {
      arguments.names.emplace_back(argument);
    }
  }
  // With no names there is nothing to read, so the usage goes to the console and the status is 2.
  if (arguments.names.empty()) {
    console << kUsage;
    return kExitUsage;
  }

  IdentityTable table(arguments.duplicates ? IdentityTable::Order::duplicateGroups : IdentityTable::Order::asRead);
  StandardOutput out;
  out.buffer() += kIdentityTableHeader;
  int status = kExitOk;
  // Flushes the table gathered so far before the message, which keeps the two streams in order
  // when they share a terminal. The status becomes 1, but the caller goes on with the next name.
  const auto unreadable = [&](const std::string& name, uint32_t error) {
    out.flush();
    console << "mirrorix-id: cannot read " << name << ": " << std::strerror(static_cast<int>(error)) << std::endl;
    status = kExitUnreadable;
  };
  // One buffer is reused for every file. The level views point into it, so each file's levels are
  // used up before the next read replaces it.
  std::string text;
  const auto readFile = [&](const std::string& name) {
    if (!readWholeFile(name, text)) {
      unreadable(name, static_cast<uint32_t>(errno));
      return;
    }
    table.beginFile(name);
    for (const mirrorix::Level& level : mirrorix::levels(text)) {
      const LevelRow row{.line = level.firstLine,
                         .title = level.title,
                         .identity = mirrorix::identify(level.rows),
                         .solutions = static_cast<uint32_t>(level.solutions.size()),
                         .solved = solvedCount(level)};
      table.add(row, out.buffer());
      out.flushWhenFull();
    }
  };
  for (const std::string& name : arguments.names) forEachLevelFile(name, readFile, unreadable);
  // After every name has been read, the table's remaining output is added before the final flush.
  table.finish(out.buffer());
  // A refused final write returns 1 whatever the status was before.
  if (!out.flush()) {
    console << "mirrorix-id: cannot write to standard output" << std::endl;
    return kExitUnreadable;
  }
  return status;
}

}  // namespace mirrorix::internal
