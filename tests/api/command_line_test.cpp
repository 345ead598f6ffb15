// The public command-line walk over files held in memory: messages with
// their kinds, files opened by the position of their argument, every fatal
// ending with what was written before it, and progress.
#include "mirrorix/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "mirrorix/rewrite.h"

namespace {

const std::string kLevelA = "#####\n#@$.#\n#####\nSolution: RR\n";
const std::string kLevelB = "Title: b\n####\n#@.#\n#$ #\n####\n";

std::string rewritten(const std::string& text, std::initializer_list<std::string_view> args) {
  return mirrorix::rewrite(text, mirrorix::parseArguments(args));
}

// A file in memory, read in small pieces; `failAfter` bytes in, a read fails
// (or throws std::bad_alloc, with `throwOutOfMemory`).
class MemoryFile final : public mirrorix::ArgumentFile {
 public:
  MemoryFile(std::string_view text, size_t failAfter, bool throwOutOfMemory)
      : rest_(text), failAfter_(failAfter), throwOutOfMemory_(throwOutOfMemory) {}
  size_t read(std::span<char> buffer) override {
    if (read_ >= failAfter_) {
      if (throwOutOfMemory_) throw std::bad_alloc();
      failed_ = true;
      return 0;
    }
    const size_t count = std::min({buffer.size(), rest_.size(), size_t{7}, failAfter_ - read_});
    std::copy_n(rest_.data(), count, buffer.data());
    rest_.remove_prefix(count);
    read_ += count;
    return count;
  }
  bool failed() const override { return failed_; }

 private:
  std::string_view rest_;
  size_t failAfter_;
  bool throwOutOfMemory_;
  size_t read_ = 0;
  bool failed_ = false;
};

// Everything a run does, in one log: "open 1 a.txt", "banner: ...",
// "fatal: ...", "flush", "write N".
struct Log {
  std::vector<std::string> events;
  std::vector<std::pair<mirrorix::MessageKind, std::string>> messages;
  std::vector<mirrorix::CommandLineProgress> progress;
};

// Files by the position of the argument that names them.
class MemoryHost final : public mirrorix::CommandLineHost {
 public:
  explicit MemoryHost(Log& log) : log_(log) {}
  std::map<size_t, std::string> files;
  std::map<size_t, std::string> refusals;  // position: the host's own message
  size_t failAfter = SIZE_MAX;
  bool throwOutOfMemory = false;

  std::unique_ptr<mirrorix::ArgumentFile> open(size_t position, std::string_view name) override {
    log_.events.push_back("open " + std::to_string(position) + " " + std::string(name));
    if (refusals.contains(position)) throw mirrorix::Error(refusals.at(position));
    const auto found = files.find(position);
    if (found == files.end()) return nullptr;
    return std::make_unique<MemoryFile>(found->second, failAfter, throwOutOfMemory);
  }
  void message(mirrorix::MessageKind kind, std::string_view line) override {
    log_.events.push_back(std::string(mirrorix::kMessageKindNames[static_cast<size_t>(kind)]) + ": " +
                          std::string(line));
    log_.messages.emplace_back(kind, line);
  }
  uint64_t expectedSize(size_t position, std::string_view) override {
    const auto found = files.find(position);
    return found == files.end() ? 0 : found->second.size();
  }
  void progress(const mirrorix::CommandLineProgress& progress) override { log_.progress.push_back(progress); }

 private:
  Log& log_;
};

class MemoryOutput final : public mirrorix::CommandLineOutput {
 public:
  explicit MemoryOutput(Log& log) : log_(log) {}
  std::string text;
  bool failing = false;        // from the start
  size_t failAfterWrites = SIZE_MAX;

  void write(std::string_view bytes) override {
    text.append(bytes);
    ++writes_;
  }
  void flush() override { log_.events.emplace_back("flush"); }
  bool failed() const override { return failing || writes_ >= failAfterWrites; }

 private:
  Log& log_;
  size_t writes_ = 0;
};

int run(std::vector<std::string_view> args, MemoryHost& host, MemoryOutput& output) {
  return mirrorix::runCommandLine(args, host, output);
}

TEST(CommandLineWalk, NoArgumentGivesBannerThenUsageAndStatusOne) {
  Log log;
  MemoryHost host(log);
  MemoryOutput output(log);
  EXPECT_EQ(run({}, host, output), 1);
  ASSERT_EQ(log.messages.size(), 18u);
  EXPECT_EQ(log.messages[0].first, mirrorix::MessageKind::banner);
  EXPECT_TRUE(log.messages[0].second.starts_with("Sokoban transformation. v1.05")) << log.messages[0].second;
  EXPECT_TRUE(std::all_of(log.messages.begin() + 1, log.messages.end(),
                          [](const auto& m) { return m.first == mirrorix::MessageKind::usage; }));
  EXPECT_TRUE(log.messages[1].second.starts_with("usage: ")) << log.messages[1].second;
  EXPECT_EQ(output.text, "");
}

// Two files of one name in two places are two files; each takes the
// options in force where it stands.
TEST(CommandLineWalk, FilesAreOpenedByPositionWithTheOptionsBeforeThem) {
  Log log;
  MemoryHost host(log);
  host.files = {{1, kLevelA}, {3, kLevelB}};
  MemoryOutput output(log);
  EXPECT_EQ(run({"-5", "a.txt", "-sol", "a.txt"}, host, output), 0);
  EXPECT_EQ(output.text, rewritten(kLevelA, {"-5"}) + rewritten(kLevelB, {"-5", "-sol"}));
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].first, mirrorix::MessageKind::banner);
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "open 1 a.txt"), 1);
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "open 3 a.txt"), 1);
  EXPECT_EQ(log.events.back(), "flush");
}

// Each way a run ends early: the last message, the status, what was written
// before it (the files before the failing argument), and the output flushed
// right before the message.
TEST(CommandLineWalk, FatalErrorsEndTheRunAfterWhatCameBefore) {
  struct Case {
    const char* what;
    std::vector<std::string_view> args;
    void (*setUp)(MemoryHost&, MemoryOutput&);
    std::string expectedOutput;
    std::string fatal;
    long opens;  // files opened: none after the failing argument
  };
  const std::string a = rewritten(kLevelA, {});
  const Case cases[] = {
      {"bad option", {"a.txt", "-x", "b.txt"}, [](MemoryHost&, MemoryOutput&) {}, a,
       "Fatal Error: invalid parameter: -x", 1},
      {"bad width", {"a.txt", "-0x"}, [](MemoryHost&, MemoryOutput&) {}, a, "Fatal Error: invalid solution size: -0x", 1},
      {"no such file", {"a.txt", "-2", "gone.txt", "b.txt"}, [](MemoryHost&, MemoryOutput&) {}, a,
       "Fatal Error: can't open file:gone.txt", 2},
      {"refused by the host", {"a.txt", "b.txt"},
       [](MemoryHost& host, MemoryOutput&) { host.refusals[1] = "input file is output file:b.txt"; }, a,
       "Fatal Error: input file is output file:b.txt", 2},
      {"read failure", {"a.txt"}, [](MemoryHost& host, MemoryOutput&) { host.failAfter = 14; },
       rewritten(kLevelA.substr(0, 14), {}), "Fatal Error: can't read file:a.txt", 1},
      {"out of memory", {"-3", "a.txt"},
       [](MemoryHost& host, MemoryOutput&) {
         host.failAfter = 20;
         host.throwOutOfMemory = true;
       },
       "", "Fatal Error: out of memory in file:a.txt", 1},
      {"output closed", {"-3", "a.txt"}, [](MemoryHost&, MemoryOutput& output) { output.failing = true; }, "",
       "Fatal Error: can't write to std out", 0},
      {"output failing", {"a.txt", "b.txt"}, [](MemoryHost&, MemoryOutput& output) { output.failAfterWrites = 1; }, a,
       "Fatal Error: can't write to std out", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log log;
    MemoryHost host(log);
    MemoryOutput output(log);
    for (size_t position = 0; position < c.args.size(); ++position) {
      if (c.args[position] == "a.txt") host.files[position] = kLevelA;
      if (c.args[position] == "b.txt") host.files[position] = kLevelB;
    }
    c.setUp(host, output);
    EXPECT_EQ(run(c.args, host, output), 1);
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events.back(), "fatal: " + c.fatal);
    EXPECT_EQ(log.events[log.events.size() - 2], "flush");
    EXPECT_EQ(log.messages.size(), 2u);  // banner and the fatal message
    EXPECT_EQ(std::count_if(log.events.begin(), log.events.end(), [](const std::string& e) { return e.starts_with("open "); }),
              c.opens);
    // The out-of-memory file's output so far goes out; the case's text is
    // that of the other files.
    if (std::string(c.what) != "out of memory") {
      EXPECT_EQ(output.text, c.expectedOutput);
    }
  }
}

TEST(CommandLineWalk, ProgressCountsTheRunsBytesAgainstTheExpectedSizes) {
  Log log;
  MemoryHost host(log);
  host.files = {{0, kLevelA}, {2, kLevelB}};
  MemoryOutput output(log);
  EXPECT_EQ(run({"a.txt", "-1", "b.txt", "-2"}, host, output), 0);
  ASSERT_FALSE(log.progress.empty());
  const uint64_t total = kLevelA.size() + kLevelB.size();
  uint64_t runBefore = 0;
  for (const mirrorix::CommandLineProgress& p : log.progress) {
    EXPECT_TRUE(p.position == 0 || p.position == 2);
    EXPECT_EQ(p.runBytesExpected, total);
    EXPECT_GE(p.runBytesRead, runBefore);
    EXPECT_EQ(p.runBytesRead, p.fileBytesRead + (p.position == 2 ? kLevelA.size() : 0));
    runBefore = p.runBytesRead;
  }
  EXPECT_EQ(log.progress.back().position, 2u);
  EXPECT_EQ(log.progress.back().runBytesRead, total);
}

// A plain ByteSink takes the output: nothing fails, nothing is held back.
TEST(CommandLineWalk, PlainSinkTakesTheOutput) {
  struct Sink final : mirrorix::ByteSink {
    std::string text;
    void write(std::string_view bytes) override { text.append(bytes); }
  } sink;
  Log log;
  MemoryHost host(log);
  host.files = {{1, kLevelB}};
  const std::vector<std::string_view> args = {"-RLE", "b.txt"};
  EXPECT_EQ(mirrorix::runCommandLine(args, host, sink), 0);
  EXPECT_EQ(sink.text, rewritten(kLevelB, {"-RLE"}));
}

}  // namespace
