// The WebAssembly side of the npm package mirrorix: the public C++ interface
// (include/mirrorix/) bound through embind for the package's entry, index.js,
// which gives it the shape a JavaScript caller uses. Bytes cross as
// Uint8Array views of the WebAssembly memory (valid only during the call that
// hands them over) or as copies; text is never decoded here, so no byte is
// lost on the way.
//
// No exception leaves a bound function: mirrorix::Error, std::bad_alloc and a
// failure of the caller's own callbacks come back as an outcome object that
// index.js turns into the error it throws.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mirrorix/mirrorix.h"

namespace {

using emscripten::val;

// Thrown by a callback adapter when the JavaScript callback failed; the
// entry keeps the callback's own error and throws it.
struct CallbackFailed {};

val bytesView(std::string_view bytes) {
  return val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
}

// A copy of `bytes` that the caller owns.
val bytesCopy(std::string_view bytes) { return val::global("Uint8Array").new_(bytesView(bytes)); }

// The outcome of a call: {value} on success, {error, kind} on failure, kind
// "mirrorix" (the command line's message), "memory" or "callback".
val success(const val& value) {
  val outcome = val::object();
  outcome.set("value", value);
  return outcome;
}
val failure(const char* kind, const std::string& message) {
  val outcome = val::object();
  outcome.set("kind", std::string(kind));
  outcome.set("error", message);
  return outcome;
}

template <typename Work>
val guarded(Work&& work) {
  try {
    return success(work());
  } catch (const mirrorix::Error& error) {
    return failure("mirrorix", error.what());
  } catch (const std::bad_alloc&) {
    return failure("memory", "out of memory");
  } catch (const CallbackFailed&) {
    return failure("callback", "");
  }
}

// ---------------------------------------------------------------------------
// Options: the fields of mirrorix::Options as numbers and booleans.

val optionsObject(const mirrorix::Options& options) {
  val object = val::object();
  object.set("symmetry", mirrorix::optionNumber(options.symmetry));
  object.set("allEight", options.allEight);
  object.set("boards", static_cast<int>(options.boards));
  object.set("solutions", static_cast<int>(options.solutions));
  object.set("groups", options.groups);
  object.set("width", options.width);
  return object;
}

// Options from `fields` (the object optionsObject makes, values checked by
// the entry); the symmetry through symmetryFromOption, so that a number out
// of range gets the interface's message.
mirrorix::Options optionsFrom(const val& fields) {
  mirrorix::Options options;
  options.symmetry = mirrorix::symmetryFromOption(fields["symmetry"].as<int>());
  options.allEight = fields["allEight"].as<bool>();
  options.boards = static_cast<mirrorix::BoardPacking>(fields["boards"].as<int>());
  options.solutions = static_cast<mirrorix::SolutionPacking>(fields["solutions"].as<int>());
  options.groups = fields["groups"].as<bool>();
  options.width = fields["width"].as<uint32_t>();
  return options;
}

// `arguments` (an array of strings, as the command line spells them) applied
// left to right on top of `fields`.
val applyArguments(const val& fields, const val& arguments) {
  return guarded([&] {
    mirrorix::Options options = optionsFrom(fields);
    for (const std::string& argument : emscripten::vecFromJSArray<std::string>(arguments)) {
      mirrorix::applyArgument(options, argument);
    }
    return optionsObject(options);
  });
}

// Checks `fields` as the rewrite will read them (an out-of-range symmetry).
val checkOptions(const val& fields) {
  return guarded([&] { return optionsObject(optionsFrom(fields)); });
}

// ---------------------------------------------------------------------------
// Rewriting, streamed through JavaScript callbacks.

// Input pulled from `pull(address, capacity)`, which writes at most
// `capacity` bytes at `address` of the WebAssembly memory and returns how
// many (0 at the end, -1 when it failed). An address rather than a view, as
// the callback may run code that grows the memory, which detaches views.
class CallbackSource final : public mirrorix::ByteSource {
 public:
  explicit CallbackSource(val pull) : pull_(std::move(pull)) {}
  size_t read(std::span<char> buffer) override {
    const double count =
        pull_(static_cast<double>(reinterpret_cast<uintptr_t>(buffer.data())), static_cast<double>(buffer.size()))
            .as<double>();
    if (count < 0) throw CallbackFailed{};
    return std::min(static_cast<size_t>(count), buffer.size());
  }

 private:
  val pull_;
};

// Output handed to `push(view)`, which copies what it keeps and returns false
// when it failed; `progress(bytesRead)` hears of each read (undefined: no one
// listens).
class CallbackSink final : public mirrorix::ByteSink {
 public:
  CallbackSink(val push, val progress) : push_(std::move(push)), progress_(std::move(progress)) {}
  void write(std::string_view bytes) override {
    if (!push_(bytesView(bytes)).as<bool>()) throw CallbackFailed{};
  }
  void progress(uint64_t bytesRead) override {
    if (progress_.isUndefined()) return;
    if (!progress_(static_cast<double>(bytesRead)).as<bool>()) throw CallbackFailed{};
  }

 private:
  val push_;
  val progress_;
};

val rewriteStream(const val& fields, const val& pull, const val& push, const val& progress) {
  return guarded([&] {
    const mirrorix::Options options = optionsFrom(fields);
    CallbackSource source(pull);
    CallbackSink sink(push, progress);
    mirrorix::rewrite(source, sink, options);
    return val::undefined();
  });
}

// ---------------------------------------------------------------------------
// The command line's walk (mirrorix/command_line.h) over a JavaScript host:
// an object whose methods answer with numbers, -1 when the callback failed
// (the entry then throws the callback's own error):
//   open(position)            1: the file of argument `position` is now the
//                             one read; 0: there is no such file
//   read(address, capacity)   as CallbackSource's pull, from that file
//   size(position)            its size, for progress (0: unknown)
//   message(kind, view)       a line of the run's messages
//   output(view)              the next bytes of the output
//   progress(position, fileBytesRead, runBytesRead, runBytesExpected)
// Views are valid only during the call.

// The number a host callback answered, or CallbackFailed for -1.
double answerOf(const val& answer) {
  const double number = answer.as<double>();
  if (number < 0) throw CallbackFailed{};
  return number;
}

class HostFile final : public mirrorix::ArgumentFile {
 public:
  explicit HostFile(const val& host) : host_(host) {}
  size_t read(std::span<char> buffer) override {
    const double count = answerOf(host_.call<val>("read", static_cast<double>(reinterpret_cast<uintptr_t>(buffer.data())),
                                                  static_cast<double>(buffer.size())));
    return std::min(static_cast<size_t>(count), buffer.size());
  }

 private:
  const val& host_;
};

class HostOutput final : public mirrorix::ByteSink {
 public:
  explicit HostOutput(const val& host) : host_(host) {}
  void write(std::string_view bytes) override { answerOf(host_.call<val>("output", bytesView(bytes))); }

 private:
  const val& host_;
};

class ScriptHost final : public mirrorix::CommandLineHost {
 public:
  explicit ScriptHost(const val& host) : host_(host) {}
  std::unique_ptr<mirrorix::ArgumentFile> open(size_t position, std::string_view) override {
    if (answerOf(host_.call<val>("open", static_cast<double>(position))) == 0) return nullptr;
    return std::make_unique<HostFile>(host_);
  }
  void message(mirrorix::MessageKind kind, std::string_view line) override {
    answerOf(host_.call<val>("message", static_cast<int>(kind), bytesView(line)));
  }
  uint64_t expectedSize(size_t position, std::string_view) override {
    return static_cast<uint64_t>(answerOf(host_.call<val>("size", static_cast<double>(position))));
  }
  void progress(const mirrorix::CommandLineProgress& progress) override {
    answerOf(host_.call<val>("progress", static_cast<double>(progress.position),
                             static_cast<double>(progress.fileBytesRead), static_cast<double>(progress.runBytesRead),
                             static_cast<double>(progress.runBytesExpected)));
  }

 private:
  const val& host_;
};

// {value: exit status}. `arguments`: an array of Uint8Array.
val runCommandLineCall(const val& arguments, const val& host) {
  return guarded([&] {
    const std::vector<std::string> texts = emscripten::vecFromJSArray<std::string>(arguments);
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    ScriptHost scriptHost(host);
    HostOutput output(host);
    return val(mirrorix::runCommandLine(views, scriptHost, output));
  });
}

// The names of the choices and of the message kinds, by value, and the
// largest width: {symmetries, boards, solutions, messageKinds, maxWidth}.
template <size_t N>
val namesArray(const std::array<std::string_view, N>& names) {
  val array = val::array();
  for (const std::string_view name : names) array.call<void>("push", std::string(name));
  return array;
}
val choiceNames() {
  val names = val::object();
  names.set("symmetries", namesArray(mirrorix::kSymmetryNames));
  names.set("boards", namesArray(mirrorix::kBoardPackingNames));
  names.set("solutions", namesArray(mirrorix::kSolutionPackingNames));
  names.set("messageKinds", namesArray(mirrorix::kMessageKindNames));
  names.set("maxWidth", mirrorix::kMaxWidth);
  return names;
}

// ---------------------------------------------------------------------------
// Levels, handed over in batches of records packed into one buffer, which the
// entry reads with a DataView: far fewer crossings than one object per field.
//
// A level: u32 firstLine, lastLine, width, height, row count, solution count;
// the title and the model title; each row; each solution as u32 firstLine,
// its text and its moves. A text is a u32 length and its bytes. Little endian.

class LevelReading {
 public:
  // {value: undefined}: takes a copy of `text` (a Uint8Array), which the range
  // then reads in place. Called once, before next().
  val open(const val& text) {
    return guarded([&] {
      text_ = text.as<std::string>();
      range_ = std::make_unique<mirrorix::LevelRange>(mirrorix::levels(text_));
      current_ = range_->begin();
      return val::undefined();
    });
  }

  // {value: view} with the next levels packed into a buffer of about
  // `batchBytes` (at least one level), an empty view after the last level;
  // the view lives until the next call.
  val next(double batchBytes) {
    return guarded([&] {
      batch_.clear();
      while (current_ != std::default_sentinel && static_cast<double>(batch_.size()) < batchBytes) {
        pack(*current_);
        ++current_;
      }
      return bytesView(batch_);
    });
  }

 private:
  void putNumber(uint32_t number) {
    char bytes[4];
    for (char& byte : bytes) {
      byte = static_cast<char>(number & 0xFFU);
      number >>= 8U;
    }
    batch_.append(bytes, sizeof bytes);
  }
  void putText(std::string_view text) {
    putNumber(static_cast<uint32_t>(text.size()));
    batch_.append(text);
  }
  void pack(const mirrorix::Level& level) {
    putNumber(level.firstLine);
    putNumber(level.lastLine);
    putNumber(level.width);
    putNumber(level.height);
    putNumber(static_cast<uint32_t>(level.rows.size()));
    putNumber(static_cast<uint32_t>(level.solutions.size()));
    putText(level.title);
    putText(level.modelTitle);
    for (const std::string_view row : level.rows) putText(row);
    for (const mirrorix::Solution& solution : level.solutions) {
      putNumber(solution.firstLine);
      putText(solution.text);
      putText(solution.moves);
    }
  }

  std::string text_;
  std::unique_ptr<mirrorix::LevelRange> range_;
  mirrorix::LevelRange::iterator current_;  // at the end until open()
  std::string batch_;
};

// ---------------------------------------------------------------------------
// Symmetries, boards and moves: numbers and byte arrays in, copies out.

val symmetryCall(int option) {
  return guarded([&] { return val(mirrorix::optionNumber(mirrorix::symmetryFromOption(option))); });
}
val composeCall(int a, int b) {
  return guarded([&] {
    return val(mirrorix::optionNumber(
        mirrorix::compose(mirrorix::symmetryFromOption(a), mirrorix::symmetryFromOption(b))));
  });
}
val inverseCall(int s) {
  return guarded([&] { return val(mirrorix::optionNumber(mirrorix::inverse(mirrorix::symmetryFromOption(s)))); });
}

// `rows`: an array of Uint8Array; the result an array of Uint8Array.
val transformBoardCall(const val& rows, int symmetry) {
  return guarded([&] {
    const mirrorix::Symmetry turn = mirrorix::symmetryFromOption(symmetry);
    const std::vector<std::string> lines = emscripten::vecFromJSArray<std::string>(rows);
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    val turned = val::array();
    for (const std::string& row : mirrorix::transformBoard(views, turn)) turned.call<void>("push", bytesCopy(row));
    return turned;
  });
}

// `moves`: a Uint8Array; the result a Uint8Array.
val transformMovesCall(const val& moves, int symmetry) {
  return guarded([&] {
    const mirrorix::Symmetry turn = mirrorix::symmetryFromOption(symmetry);
    return bytesCopy(mirrorix::transformMoves(moves.as<std::string>(), turn));
  });
}

// ---------------------------------------------------------------------------
// Identities: plain objects for one board, columns for a whole file.

// `rows`: an array of Uint8Array.
std::vector<std::string> rowsFrom(const val& rows) { return emscripten::vecFromJSArray<std::string>(rows); }

// null, or {exactId, uniqueId (16 hex digits), orientation (0 to 7), orientedStart}.
val identifyCall(const val& rows) {
  return guarded([&] {
    const std::vector<std::string> lines = rowsFrom(rows);
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const std::optional<mirrorix::LevelIdentity> id = mirrorix::identify(views);
    if (!id) return val::null();
    val identity = val::object();
    identity.set("exactId", mirrorix::idDigits(id->exactId));
    identity.set("uniqueId", mirrorix::idDigits(id->uniqueId));
    identity.set("orientation", mirrorix::optionNumber(id->orientation));
    identity.set("orientedStart", id->orientedStart);
    return identity;
  });
}

// {solved, moves, pushes, stoppedAt (null when nothing stopped it)}; counts
// as numbers, exact up to 2^53 moves.
val replayCall(const val& rows, const val& moves) {
  return guarded([&] {
    const std::vector<std::string> lines = rowsFrom(rows);
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const mirrorix::Replay played = mirrorix::replay(views, moves.as<std::string>());
    val outcome = val::object();
    outcome.set("solved", played.solved);
    outcome.set("moves", static_cast<double>(played.moves));
    outcome.set("pushes", static_cast<double>(played.pushes));
    outcome.set("stoppedAt", played.stoppedAt ? val(static_cast<double>(*played.stoppedAt)) : val::null());
    return outcome;
  });
}

// The bytes of `values` in the WebAssembly memory's order (little endian).
template <typename T>
std::string_view bytesOf(const std::vector<T>& values) {
  return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

// The identities of every level of `text` (a Uint8Array), in file order:
// {uniqueIds, exactIds (the bytes of uint64 numbers), orientations,
// hasIdentity (a byte per level)}, each a Uint8Array copied out of the
// WebAssembly memory, whose views the next growth of the memory detaches. A
// level without an identity has zeros and hasIdentity 0. `progress(line)`,
// unless undefined, hears every few thousand levels of the last line read.
val identitiesCall(const val& text, const val& progress) {
  constexpr size_t kLevelsPerProgress = 4096;
  return guarded([&] {
    const std::string bytes = text.as<std::string>();
    std::vector<uint64_t> uniqueIds;
    std::vector<uint64_t> exactIds;
    std::vector<uint8_t> orientations;
    std::vector<uint8_t> hasIdentity;
    for (const mirrorix::Level& level : mirrorix::levels(bytes)) {
      if (!progress.isUndefined() && uniqueIds.size() % kLevelsPerProgress == kLevelsPerProgress - 1) {
        progress(level.lastLine);
      }
      const std::optional<mirrorix::LevelIdentity> id = mirrorix::identify(level.rows);
      uniqueIds.push_back(id ? id->uniqueId : 0);
      exactIds.push_back(id ? id->exactId : 0);
      orientations.push_back(id ? static_cast<uint8_t>(mirrorix::optionNumber(id->orientation)) : 0);
      hasIdentity.push_back(id ? 1 : 0);
    }
    val columns = val::object();
    columns.set("uniqueIds", bytesCopy(bytesOf(uniqueIds)));
    columns.set("exactIds", bytesCopy(bytesOf(exactIds)));
    columns.set("orientations", bytesCopy(bytesOf(orientations)));
    columns.set("hasIdentity", bytesCopy(bytesOf(hasIdentity)));
    return columns;
  });
}

}  // namespace

EMSCRIPTEN_BINDINGS(mirrorix) {
  emscripten::constant("version", std::string(mirrorix::kVersion));
  emscripten::function("defaultOptions", +[] { return optionsObject(mirrorix::Options{}); });
  emscripten::function("applyArguments", &applyArguments);
  emscripten::function("checkOptions", &checkOptions);
  emscripten::function("rewriteStream", &rewriteStream);
  emscripten::function("runCommandLine", &runCommandLineCall);
  emscripten::function("choiceNames", &choiceNames);
  emscripten::function("expectedOutputSize",
                       +[](double size) { return static_cast<double>(mirrorix::expectedOutputSize(static_cast<uint64_t>(size))); });
  emscripten::function("symmetry", &symmetryCall);
  emscripten::function("compose", &composeCall);
  emscripten::function("inverse", &inverseCall);
  emscripten::function("transformBoard", &transformBoardCall);
  emscripten::function("transformMoves", &transformMovesCall);
  emscripten::function("identify", &identifyCall);
  emscripten::function("replay", &replayCall);
  emscripten::function("identities", &identitiesCall);
  emscripten::class_<LevelReading>("LevelReading")
      .constructor<>()
      .function("open", &LevelReading::open)
      .function("next", &LevelReading::next);
}
