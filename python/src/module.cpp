// The extension mirrorix._mirrorix: the public interface of libmirrorix for
// Python (python/mirrorix/__init__.py re-exports it as the module mirrorix).
// Every function works on the C++ values of include/mirrorix/ and gives the
// command line's bytes; the interpreter lock is released whenever C++ works
// without touching Python objects.
#include <pybind11/pybind11.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <span>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mirrorix/mirrorix.h"

namespace py = pybind11;

namespace {

// ---------------------------------------------------------------------------
// Types made at import: mirrorix.Error, mirrorix.Symmetry and its eight
// members, and the records Level and Solution. They live as long as the
// interpreter, so they are never freed.

PyObject* errorType = nullptr;
std::array<PyObject*, 8> symmetryMembers{};
PyTypeObject* levelType = nullptr;
PyTypeObject* solutionType = nullptr;

// Text from C++ as a str; bytes that are no UTF-8 come back as the lone
// surrogates Python's "surrogateescape" makes, so no byte is lost.
py::str decode(std::string_view text) {
  PyObject* object = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
  if (object == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(object);
}

// A str as UTF-8 bytes, its lone surrogates (from "surrogateescape") as the
// bytes they stand for.
std::string encode(py::handle text) {
  if (!PyUnicode_Check(text.ptr())) {
    throw py::type_error(std::string("expected str, not ") + Py_TYPE(text.ptr())->tp_name);
  }
  PyObject* bytes = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
  if (bytes == nullptr) throw py::error_already_set();
  const auto owner = py::reinterpret_steal<py::bytes>(bytes);
  return {PyBytes_AS_STRING(bytes), static_cast<size_t>(PyBytes_GET_SIZE(bytes))};
}

// Raises mirrorix.Error with `message`, caused by the exception being handled
// in `cause` when it holds one.
[[noreturn]] void raiseError(const py::str& message, py::error_already_set* cause = nullptr) {
  py::object error = py::reinterpret_borrow<py::object>(errorType)(message);
  if (cause != nullptr) error.attr("__cause__") = cause->value();
  PyErr_SetObject(errorType, error.ptr());
  throw py::error_already_set();
}

py::object symmetryObject(mirrorix::Symmetry symmetry) {
  return py::reinterpret_borrow<py::object>(symmetryMembers[static_cast<size_t>(symmetry)]);
}

// Whether `value` is an integer (an int, a Symmetry, a numpy integer: what
// has __index__).
bool isInteger(py::handle value) { return PyIndex_Check(value.ptr()) != 0; }

// A Symmetry or an integer 0 to 7 as the C++ Symmetry; mirrorix.Error for
// other numbers, TypeError for what is no integer.
mirrorix::Symmetry symmetryFrom(py::handle value) {
  if (!isInteger(value)) {
    throw py::type_error(std::string("a symmetry is a Symmetry or an int 0 to 7, not ") + Py_TYPE(value.ptr())->tp_name);
  }
  PyObject* index = PyNumber_Index(value.ptr());
  if (index == nullptr) throw py::error_already_set();
  const auto number = py::reinterpret_steal<py::int_>(index);
  int overflow = 0;
  const long option = PyLong_AsLongAndOverflow(number.ptr(), &overflow);
  if (overflow != 0 || option < 0 || option > 7) raiseError(py::str("invalid symmetry: {}").format(number));
  return mirrorix::symmetryFromOption(static_cast<int>(option));
}

// ---------------------------------------------------------------------------
// Large blocks of memory.

// Touching tens of megabytes of fresh memory page by page can cost more than
// the work that fills it (on a virtual machine here, 55 MB took 150 ms in
// 4 KiB pages and a tenth of that in huge pages), so a block of 4 MiB or
// more asks for transparent huge pages, as numpy does for its arrays.
void adviseHugePages(void* data, size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr size_t kLeast = size_t{4} << 20;
  constexpr uintptr_t kPage = 4096;
  if (size < kLeast) return;
  const auto begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kPage - 1);
  if (end > begin) static_cast<void>(madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE));
#else
  static_cast<void>(data);
  static_cast<void>(size);
#endif
}

// A growing block of bytes whose memory is never initialised for nothing.
class Block {
 public:
  Block() = default;
  Block(Block&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  Block& operator=(Block&&) = delete;
  ~Block() { std::free(data_); }

  char* data() { return data_; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }

  // Room for `count` more bytes after the used ones; commit() what was written.
  char* room(size_t count) {
    if (count > capacity_ - size_) grow(size_ + count);
    return data_ + size_;
  }
  void commit(size_t count) { size_ += count; }
  void append(const char* bytes, size_t count) {
    if (count == 0) return;
    std::memcpy(room(count), bytes, count);
    size_ += count;
  }
  void reserve(size_t capacity) {
    if (capacity > capacity_) grow(capacity);
  }
  // Gives back the room beyond the used bytes (a large block shrinks in
  // place).
  void shrink() {
    if (size_ == 0 || size_ == capacity_) return;
    if (void* data = std::realloc(data_, size_)) {
      data_ = static_cast<char*>(data);
      capacity_ = size_;
    }
  }

 private:
  void grow(size_t least) {
    const size_t capacity = std::max({least, capacity_ + capacity_ / 2, size_t{4096}});
    void* data = std::realloc(data_, capacity);  // a large block moves without a copy (mremap)
    if (data == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(data);
    capacity_ = capacity;
    adviseHugePages(data_, capacity_);
  }

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// ---------------------------------------------------------------------------
// Level text in: a bytes-like object, or a str or os.PathLike naming a file.

// The bytes of a bytes-like object, held (and kept from resizing) for as
// long as the view lives; TypeError for anything else, BufferError for a
// buffer that is not contiguous.
class BufferView {
 public:
  explicit BufferView(py::handle data) {
    if (!PyObject_CheckBuffer(data.ptr())) {
      throw py::type_error(std::string("data is a bytes-like object, or a str or os.PathLike naming a file, not ") +
                           Py_TYPE(data.ptr())->tp_name);
    }
    if (PyObject_GetBuffer(data.ptr(), &buffer_, PyBUF_SIMPLE) != 0) throw py::error_already_set();
  }
  BufferView(const BufferView&) = delete;
  BufferView& operator=(const BufferView&) = delete;
  ~BufferView() { PyBuffer_Release(&buffer_); }
  std::string_view view() const { return {static_cast<const char*>(buffer_.buf), static_cast<size_t>(buffer_.len)}; }

 private:
  Py_buffer buffer_{};
};

bool namesFile(py::handle data) { return PyUnicode_Check(data.ptr()) || py::hasattr(data, "__fspath__"); }

// A file named by a str or os.PathLike, opened with Python's open() and read
// by its descriptor with the interpreter lock released. Opening and reading
// fail with the command line's messages: mirrorix.Error "can't open
// file:NAME" (missing, a folder, no permission) and "can't read file:NAME".
class InputFile {
 public:
  explicit InputFile(py::handle path) : name_(py::module_::import("os").attr("fsdecode")(path)) {
    try {
      file_ = py::module_::import("io").attr("open")(path, "rb", py::arg("buffering") = 0);
      descriptor_ = py::cast<int>(file_.attr("fileno")());
    } catch (py::error_already_set& error) {
      if (!error.matches(PyExc_OSError)) throw;
      raiseError(py::str("can't open file:") + name_, &error);
    }
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() {
    try {
      file_.attr("close")();
    } catch (py::error_already_set&) {
    }
  }

  // Reads up to `count` bytes; 0 at the end or after a failure (failed()).
  // Needs no interpreter lock.
  size_t read(char* buffer, size_t count) {
    if (failed_ != 0) return 0;
    for (;;) {
      const ssize_t got = ::read(descriptor_, buffer, count);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) {
        failed_ = errno;
        return 0;
      }
    }
  }
  // The size the file says it has, or 0.
  size_t sizeHint() const {
    struct stat status {};
    if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return 0;
    return static_cast<size_t>(status.st_size);
  }
  // Raises "can't read file:NAME" if a read failed.
  void check() {
    if (failed_ == 0) return;
    errno = failed_;
    PyErr_SetFromErrno(PyExc_OSError);
    py::error_already_set error;
    raiseError(py::str("can't read file:") + name_, &error);
  }

 private:
  py::str name_;
  py::object file_;
  int descriptor_ = -1;
  int failed_ = 0;
};

// The text of a level file, held for as long as C++ reads it: a bytes
// object is read in place (it cannot change); a file is read into memory of
// its own, and any other bytes-like object copied there, so that changing it
// meanwhile cannot reach the reader.
class Text {
 public:
  Text() = default;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  std::string_view view() const {
    if (bytes_) return {PyBytes_AS_STRING(bytes_.ptr()), static_cast<size_t>(PyBytes_GET_SIZE(bytes_.ptr()))};
    return copy_.view();
  }

  static std::unique_ptr<Text> of(py::handle data);

 private:
  py::object bytes_;  // a bytes object, or none
  Block copy_;
};

std::unique_ptr<Text> Text::of(py::handle data) {
  auto text = std::make_unique<Text>();
  if (PyBytes_Check(data.ptr())) {
    text->bytes_ = py::reinterpret_borrow<py::object>(data);
  } else if (namesFile(data)) {
    InputFile file(data);
    {
      py::gil_scoped_release release;
      Block& block = text->copy_;
      block.reserve(file.sizeHint() + 1);  // + 1: the read that finds the end
      for (;;) {
        const size_t room = std::max<size_t>(block.size() / 2, 64 * 1024);
        const size_t got = file.read(block.room(room), room);
        if (got == 0) break;
        block.commit(got);
      }
    }
    file.check();
  } else {
    const BufferView buffer(data);
    text->copy_.append(buffer.view().data(), buffer.view().size());
  }
  return text;
}

// ---------------------------------------------------------------------------
// rewrite()

// Options from the command line's spellings (`args`) and then from keywords
// named after the fields of mirrorix::Options; None leaves a field alone.
mirrorix::Options readOptions(py::handle args, py::handle symmetry, py::handle allEight, py::handle boards,
                              py::handle solutions, py::handle groups, py::handle width) {
  mirrorix::Options options;
  if (!args.is_none()) {
    if (PyBytes_Check(args.ptr())) throw py::type_error("args is a str or a list of str, not bytes");
    const py::object arguments =
        PyUnicode_Check(args.ptr()) ? args.attr("split")() : py::reinterpret_borrow<py::object>(args);
    for (const py::handle argument : py::iter(arguments)) mirrorix::applyArgument(options, encode(argument));
  }
  if (!symmetry.is_none()) options.symmetry = symmetryFrom(symmetry);
  if (!allEight.is_none()) options.allEight = py::cast<bool>(allEight);
  if (!boards.is_none()) {
    const std::string name = encode(boards);
    if (name == "drawn") {
      options.boards = mirrorix::BoardPacking::drawn;
    } else if (name == "packed_dash") {
      options.boards = mirrorix::BoardPacking::packedDash;
    } else if (name == "packed_underscore") {
      options.boards = mirrorix::BoardPacking::packedUnderscore;
    } else {
      raiseError(py::str("invalid boards: {!r} (drawn, packed_dash or packed_underscore)").format(boards));
    }
  }
  if (!solutions.is_none()) {
    const std::string name = encode(solutions);
    if (name == "as_written") {
      options.solutions = mirrorix::SolutionPacking::asWritten;
    } else if (name == "packed") {
      options.solutions = mirrorix::SolutionPacking::packed;
    } else if (name == "packed_lower_case") {
      options.solutions = mirrorix::SolutionPacking::packedLowerCase;
    } else {
      raiseError(py::str("invalid solutions: {!r} (as_written, packed or packed_lower_case)").format(solutions));
    }
  }
  if (!groups.is_none()) options.groups = py::cast<bool>(groups);
  if (!width.is_none()) {
    if (!PyLong_Check(width.ptr())) {
      throw py::type_error(std::string("width is an int, not ") + Py_TYPE(width.ptr())->tp_name);
    }
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(width.ptr(), &overflow);
    if (overflow < 0 || (overflow == 0 && number < 0)) {
      raiseError(py::str("invalid width: {}").format(py::reinterpret_borrow<py::object>(width)));
    }
    options.width = overflow > 0 || number > mirrorix::kMaxWidth ? mirrorix::kMaxWidth : static_cast<uint32_t>(number);
  }
  return options;
}

// Input for a streaming rewrite from memory that stays put while it runs.
class MemorySource final : public mirrorix::ByteSource {
 public:
  explicit MemorySource(std::string_view text) : text_(text) {}
  size_t read(std::span<char> buffer) override {
    const size_t count = std::min(buffer.size(), text_.size());
    std::memcpy(buffer.data(), text_.data(), count);
    text_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view text_;
};

class FileSource final : public mirrorix::ByteSource {
 public:
  explicit FileSource(InputFile& file) : file_(file) {}
  size_t read(std::span<char> buffer) override { return file_.read(buffer.data(), buffer.size()); }

 private:
  InputFile& file_;
};

// Output of a streaming rewrite written straight into a bytes object, which
// grows (with the interpreter lock taken for the moment) when the output
// outgrows the first guess, and is cut to size at the end: the output is
// written once, and never copied into Python.
class BytesSink final : public mirrorix::ByteSink {
 public:
  explicit BytesSink(size_t expected) { resize(std::max<size_t>(expected, 4096)); }

  void write(std::string_view bytes) override {
    if (bytes.size() > capacity_ - size_) {
      py::gil_scoped_acquire lock;
      resize(std::max(size_ + bytes.size(), capacity_ + capacity_ / 2));
    }
    std::memcpy(PyBytes_AS_STRING(bytes_) + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }

  // The output; needs the interpreter lock.
  py::bytes take() {
    resize(size_);
    return py::reinterpret_steal<py::bytes>(std::exchange(bytes_, nullptr));
  }
  ~BytesSink() override { Py_XDECREF(bytes_); }

 private:
  // Needs the interpreter lock.
  void resize(size_t capacity) {
    if (capacity > static_cast<size_t>(PY_SSIZE_T_MAX)) throw std::bad_alloc();
    const auto size = static_cast<Py_ssize_t>(capacity);
    if (bytes_ == nullptr) {
      bytes_ = PyBytes_FromStringAndSize(nullptr, size);
    } else if (_PyBytes_Resize(&bytes_, size) != 0) {
      bytes_ = nullptr;  // freed by _PyBytes_Resize
    }
    if (bytes_ == nullptr) {
      PyErr_Clear();
      throw std::bad_alloc();
    }
    capacity_ = capacity;
    adviseHugePages(PyBytes_AS_STRING(bytes_), capacity_);
  }

  PyObject* bytes_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// The output of a rewrite of `size` input bytes is about as large: line ends
// become CR LF and boards are drawn at full width.
size_t expectedOutput(size_t size) { return size + size / 8 + 4096; }

py::bytes rewrite(const py::object& data, const py::object& args, const py::object& symmetry,
                  const py::object& allEight, const py::object& boards, const py::object& solutions,
                  const py::object& groups, const py::object& width) {
  const mirrorix::Options options = readOptions(args, symmetry, allEight, boards, solutions, groups, width);
  if (namesFile(data)) {
    InputFile file(data);
    FileSource source(file);
    BytesSink sink(expectedOutput(file.sizeHint()));
    {
      py::gil_scoped_release release;
      mirrorix::rewrite(source, sink, options);
    }
    file.check();
    return sink.take();
  }
  // A bytes-like object is read through its buffer, which it keeps from
  // resizing meanwhile; the source copies it block by block.
  const BufferView buffer(data);
  const std::string_view text = buffer.view();
  MemorySource source(text);
  BytesSink sink(expectedOutput(text.size()));
  {
    py::gil_scoped_release release;
    mirrorix::rewrite(source, sink, options);
  }
  return sink.take();
}

// ---------------------------------------------------------------------------
// levels()

// A new record of `type` with its fields in order.
py::object makeRecord(PyTypeObject* type, std::initializer_list<py::object> fields) {
  PyObject* record = PyStructSequence_New(type);
  if (record == nullptr) throw py::error_already_set();
  Py_ssize_t index = 0;
  for (const py::object& field : fields) PyStructSequence_SetItem(record, index++, field.inc_ref().ptr());
  return py::reinterpret_steal<py::object>(record);
}

py::object levelObject(const mirrorix::Level& level) {
  py::tuple rows(level.rows.size());
  for (size_t i = 0; i < level.rows.size(); ++i) rows[i] = decode(level.rows[i]);
  py::tuple solutions(level.solutions.size());
  for (size_t i = 0; i < level.solutions.size(); ++i) {
    const mirrorix::Solution& solution = level.solutions[i];
    solutions[i] = makeRecord(solutionType, {decode(solution.text), decode(solution.moves), py::int_(solution.firstLine)});
  }
  return makeRecord(levelType, {decode(level.title), decode(level.modelTitle), std::move(rows), py::int_(level.width),
                                py::int_(level.height), std::move(solutions), py::int_(level.firstLine),
                                py::int_(level.lastLine)});
}

// The iterator levels() returns: the C++ level range over the text it holds,
// read one level per step.
class LevelIterator {
 public:
  explicit LevelIterator(std::unique_ptr<Text> text) : text_(std::move(text)), range_(text_->view()) {}

  py::object next() {
    if (ended_) throw py::stop_iteration();
    // The range is not to be read from two threads at once; a generator says
    // the same in the same case.
    if (busy_.exchange(true)) throw py::value_error("levels iterator already executing");
    struct Done {
      std::atomic<bool>& busy;
      ~Done() { busy = false; }
    } done{busy_};
    bool more = false;
    try {
      py::gil_scoped_release release;
      if (started_) {
        ++level_;
      } else {
        level_ = range_.begin();
        started_ = true;
      }
      more = !(level_ == std::default_sentinel);
    } catch (...) {
      ended_ = true;
      throw;
    }
    if (!more) {
      ended_ = true;
      throw py::stop_iteration();
    }
    return levelObject(*level_);
  }

 private:
  std::unique_ptr<Text> text_;  // before range_: the range reads it
  mirrorix::LevelRange range_;
  mirrorix::LevelRange::iterator level_;
  bool started_ = false;
  bool ended_ = false;
  std::atomic<bool> busy_{false};
};

// ---------------------------------------------------------------------------
// boards()

// A block of board cells handed to Python through the buffer protocol.
class BoardArray {
 public:
  // `size` cells, not initialised.
  BoardArray(std::vector<py::ssize_t> shape, size_t size) : shape_(std::move(shape)) {
    cells_.reserve(std::max<size_t>(size, 1));
    cells_.commit(size);
  }
  // The cells of `cells`, taken over.
  BoardArray(std::vector<py::ssize_t> shape, Block&& cells) : shape_(std::move(shape)), cells_(std::move(cells)) {
    cells_.shrink();
    cells_.reserve(1);  // a buffer's memory is never null
  }
  uint8_t* data() { return reinterpret_cast<uint8_t*>(cells_.data()); }
  size_t size() const { return cells_.size(); }
  const std::vector<py::ssize_t>& shape() const { return shape_; }
  py::tuple shapeTuple() const {
    py::tuple shape(shape_.size());
    for (size_t i = 0; i < shape_.size(); ++i) shape[i] = py::int_(shape_[i]);
    return shape;
  }

  py::buffer_info buffer() {
    std::vector<py::ssize_t> strides(shape_.size());
    py::ssize_t stride = 1;
    for (size_t i = shape_.size(); i-- > 0;) {
      strides[i] = stride;
      stride *= shape_[i];
    }
    return py::buffer_info(data(), 1, "B", static_cast<py::ssize_t>(shape_.size()), shape_, strides, false);
  }

 private:
  std::vector<py::ssize_t> shape_;
  Block cells_;
};

// How each symmetry turns a grid, in the order symmetry.h gives: transposed
// first (bit 2), then the rows in reverse order (bit 0), then each row
// reversed (bit 1).
struct Turn {
  bool transpose;
  bool reverseRows;
  bool reverseColumns;
};
Turn turnOf(mirrorix::Symmetry symmetry) {
  const auto bits = static_cast<unsigned>(symmetry);
  return {(bits & 4U) != 0, (bits & 1U) != 0, (bits & 2U) != 0};
}

// The drawn boards of a file, unturned, back to back.
struct DrawnBoards {
  struct Board {
    size_t offset;  // of its first cell in `cells`
    size_t height;
    size_t width;
    uint32_t firstLine;
  };
  Block cells;
  std::vector<Board> boards;
  size_t maxHeight = 0;
  size_t maxWidth = 0;
};

// Whether every byte of `row` is one of the letters the command line draws,
// space included: all of them lie in 0x20 to 0x5f, and a bit mask over that
// range checks a byte without a branch.
bool holdsDrawnLettersOnly(std::string_view row) {
  constexpr uint64_t kLetters = [] {
    uint64_t letters = 0;
    for (const char ch : std::string_view("# .$*@+")) letters |= uint64_t{1} << (ch - 0x20);
    return letters;
  }();
  bool only = true;
  for (const char ch : row) {
    const unsigned offset = static_cast<unsigned char>(ch) - 0x20U;
    only &= offset < 64 && ((kLetters >> (offset & 63U)) & 1U) != 0;
  }
  return only;
}

// Draws the board of `level` at the end of `drawn` without transformBoard,
// for the common case that transformBoard would only cut: rows of the drawn
// letters and spaces alone, each with a letter. Then the board is the rows'
// letters with the common indentation cut off, padded with spaces to the
// longest row; its size is checked against the level's. False, drawing
// nothing, when the board is not of that kind.
bool drawPlainBoard(const mirrorix::Level& level, DrawnBoards& drawn) {
  if (level.rows.size() != level.height || level.rows.empty()) return false;
  size_t indentation = std::numeric_limits<size_t>::max();
  size_t end = 0;
  for (const std::string_view row : level.rows) {
    const size_t first = row.find_first_not_of(' ');
    if (first == std::string_view::npos || !holdsDrawnLettersOnly(row)) return false;
    indentation = std::min(indentation, first);
    end = std::max(end, row.find_last_not_of(' ') + 1);
  }
  const size_t width = end - indentation;
  if (width != level.width) return false;
  drawn.boards.push_back({drawn.cells.size(), level.rows.size(), width, level.firstLine});
  char* out = drawn.cells.room(level.rows.size() * width);
  for (const std::string_view row : level.rows) {
    const size_t length = std::min(row.size(), end) - indentation;
    std::memcpy(out, row.data() + indentation, length);
    std::memset(out + length, ' ', width - length);
    out += width;
  }
  drawn.cells.commit(level.rows.size() * width);
  return true;
}

// Draws the board of `level` with transformBoard at the end of `drawn`, with
// floor as a space in every row (a row of floor alone is drawn beginning
// with '-').
void drawBoard(const mirrorix::Level& level, DrawnBoards& drawn) {
  const std::vector<std::string> rows = mirrorix::transformBoard(level.rows, mirrorix::Symmetry::identity);
  const size_t width = rows.empty() ? 0 : rows.front().size();
  drawn.boards.push_back({drawn.cells.size(), rows.size(), width, level.firstLine});
  for (const std::string& row : rows) {
    char* out = drawn.cells.room(width);
    const size_t length = std::min(row.size(), width);
    std::replace_copy(row.data(), row.data() + length, out, '-', ' ');
    std::memset(out + length, ' ', width - length);
    drawn.cells.commit(width);
  }
}

// Every board of `text` as transformBoard draws it.
void drawBoards(std::string_view text, DrawnBoards& drawn) {
  // Boards take about as many cells as their text takes bytes (Boxoban:
  // 100 cells in 117 bytes); room for that at once spares copies as they grow.
  drawn.cells.reserve(text.size());
  drawn.boards.reserve(text.size() / 128);
  for (const mirrorix::Level& level : mirrorix::levels(text)) {
    if (!drawPlainBoard(level, drawn)) drawBoard(level, drawn);
    drawn.maxHeight = std::max(drawn.maxHeight, drawn.boards.back().height);
    drawn.maxWidth = std::max(drawn.maxWidth, drawn.boards.back().width);
  }
}

// a * b, or std::bad_alloc when it does not fit in a size_t.
size_t timesOrNoMemory(size_t a, size_t b) {
  if (b != 0 && a > std::numeric_limits<size_t>::max() / b) throw std::bad_alloc();
  return a * b;
}

// Writes `board` turned by `symmetry` into the height x width block `out`,
// padded with spaces at the bottom and right.
void writeTurned(const DrawnBoards& drawn, const DrawnBoards::Board& board, mirrorix::Symmetry symmetry,
                 uint8_t* out, size_t height, size_t width) {
  const Turn turn = turnOf(symmetry);
  const size_t turnedHeight = turn.transpose ? board.width : board.height;
  const size_t turnedWidth = turn.transpose ? board.height : board.width;
  const auto* cells = reinterpret_cast<const uint8_t*>(drawn.cells.data() + board.offset);
  for (size_t row = 0; row < turnedHeight; ++row) {
    uint8_t* line = out + row * width;
    const size_t from = turn.reverseRows ? turnedHeight - 1 - row : row;
    if (!turn.transpose) {
      const uint8_t* source = cells + from * board.width;
      if (turn.reverseColumns) {
        std::reverse_copy(source, source + board.width, line);
      } else {
        std::memcpy(line, source, board.width);
      }
    } else {
      // Row `from` of the transposed board is column `from` of the board.
      for (size_t column = 0; column < turnedWidth; ++column) {
        const size_t fromColumn = turn.reverseColumns ? turnedWidth - 1 - column : column;
        line[column] = cells[fromColumn * board.width + from];
      }
    }
    std::memset(line + turnedWidth, ' ', width - turnedWidth);
  }
  std::memset(out + turnedHeight * width, ' ', (height - turnedHeight) * width);
}

std::unique_ptr<BoardArray> boards(const py::object& data, const py::object& symmetries, const py::object& pad) {
  std::vector<mirrorix::Symmetry> turns;
  bool oneSymmetry = true;
  if (symmetries.is_none()) {
    turns.push_back(mirrorix::Symmetry::identity);
  } else if (isInteger(symmetries) && !PySequence_Check(symmetries.ptr())) {  // a numpy array is a list
    turns.push_back(symmetryFrom(symmetries));
  } else {
    oneSymmetry = false;
    for (const py::handle symmetry : py::iter(symmetries)) turns.push_back(symmetryFrom(symmetry));
  }
  bool padded = false;
  size_t padHeight = 0;
  size_t padWidth = 0;
  if (!pad.is_none()) {
    if (!PySequence_Check(pad.ptr()) || PyUnicode_Check(pad.ptr()) || PySequence_Size(pad.ptr()) != 2) {
      PyErr_Clear();
      throw py::type_error("pad is (height, width)");
    }
    const auto size = py::reinterpret_borrow<py::sequence>(pad);
    const auto extent = [](py::handle number) {
      const Py_ssize_t value = PyNumber_AsSsize_t(number.ptr(), PyExc_OverflowError);
      if (value == -1 && PyErr_Occurred()) throw py::error_already_set();
      return value;
    };
    const Py_ssize_t height = extent(size[0]);
    const Py_ssize_t width = extent(size[1]);
    if (height < 0 || width < 0) throw py::value_error("pad is (height, width), neither below 0");
    padded = true;
    padHeight = static_cast<size_t>(height);
    padWidth = static_cast<size_t>(width);
  }
  const std::unique_ptr<Text> text = Text::of(data);

  std::unique_ptr<BoardArray> array;
  uint32_t tooLargeLine = 0;  // the first line of a board larger than `pad`
  {
    py::gil_scoped_release release;
    DrawnBoards drawn;
    drawBoards(text->view(), drawn);
    const bool anyTranspose = std::any_of(turns.begin(), turns.end(), mirrorix::swapsWidthAndHeight);
    size_t height = drawn.maxHeight;
    size_t width = drawn.maxWidth;
    if (anyTranspose) height = width = std::max(height, width);
    if (padded) {
      // Each board must fit as every symmetry of the list turns it.
      const bool anyStraight = !std::all_of(turns.begin(), turns.end(), mirrorix::swapsWidthAndHeight);
      for (const DrawnBoards::Board& board : drawn.boards) {
        const bool fitsStraight = board.height <= padHeight && board.width <= padWidth;
        const bool fitsTurned = board.width <= padHeight && board.height <= padWidth;
        if ((anyStraight && !fitsStraight) || (anyTranspose && !fitsTurned)) {
          tooLargeLine = board.firstLine;
          break;
        }
      }
      height = padHeight;
      width = padWidth;
    }
    if (tooLargeLine == 0) {
      const size_t levels = drawn.boards.size();
      const size_t boardSize = timesOrNoMemory(height, width);
      const size_t size = timesOrNoMemory(timesOrNoMemory(turns.size(), levels), boardSize);
      std::vector<py::ssize_t> shape;
      if (!oneSymmetry) shape.push_back(static_cast<py::ssize_t>(turns.size()));
      for (const size_t extent : {levels, height, width}) shape.push_back(static_cast<py::ssize_t>(extent));
      // The boards as drawn are the block already when they are all of its
      // size and are asked for unturned, as Boxoban's are.
      const bool drawnAsAsked =
          turns.size() == 1 && turns.front() == mirrorix::Symmetry::identity &&
          std::all_of(drawn.boards.begin(), drawn.boards.end(), [&](const DrawnBoards::Board& board) {
            return board.height == height && board.width == width;
          });
      if (drawnAsAsked) {
        array = std::make_unique<BoardArray>(std::move(shape), std::move(drawn.cells));
      } else {
        array = std::make_unique<BoardArray>(std::move(shape), size);
        uint8_t* out = array->data();
        for (const mirrorix::Symmetry symmetry : turns) {
          for (const DrawnBoards::Board& board : drawn.boards) {
            writeTurned(drawn, board, symmetry, out, height, width);
            out += boardSize;
          }
        }
      }
    }
  }
  if (tooLargeLine != 0) {
    raiseError(py::str("pad ({}, {}) is smaller than the board on line {}").format(padHeight, padWidth, tooLargeLine));
  }
  return array;
}

// ---------------------------------------------------------------------------
// Boards and moves as plain values.

py::list transformBoard(const py::object& rows, const py::object& symmetry) {
  const mirrorix::Symmetry turn = symmetryFrom(symmetry);
  std::vector<std::string> lines;
  const py::object all = PyUnicode_Check(rows.ptr()) ? rows.attr("splitlines")() : py::reinterpret_borrow<py::object>(rows);
  for (const py::handle row : py::iter(all)) lines.push_back(encode(row));
  std::vector<std::string> turned;
  {
    py::gil_scoped_release release;
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    turned = mirrorix::transformBoard(views, turn);
  }
  py::list result(turned.size());
  for (size_t i = 0; i < turned.size(); ++i) result[i] = decode(turned[i]);
  return result;
}

py::str transformMoves(const py::object& moves, const py::object& symmetry) {
  const mirrorix::Symmetry turn = symmetryFrom(symmetry);
  const std::string text = encode(moves);
  std::string turned;
  {
    py::gil_scoped_release release;
    turned = mirrorix::transformMoves(text, turn);
  }
  return decode(turned);
}

// ---------------------------------------------------------------------------
// Making the types.

PyTypeObject* recordType(PyStructSequence_Desc* description) {
  PyTypeObject* type = PyStructSequence_NewType(description);
  if (type == nullptr) throw py::error_already_set();
  return type;
}

PyStructSequence_Field solutionFields[] = {
    {"text", "The moves as written: the move text of the solution's lines joined, repeat counts and bracketed "
             "groups kept, blanks between moves removed (str)."},
    {"moves", "The plain moves: counts and groups expanded (a ')' without its '(' ends them) (str)."},
    {"first_line", "The line the solution begins on, counted from 1 (int)."},
    {nullptr, nullptr}};
PyStructSequence_Desc solutionDescription = {
    "mirrorix.Solution",
    "A solution stored with a level: text (as written), moves (plain) and first_line.\n\n"
    "A named tuple: fields by name or by position.",
    solutionFields, 3};

PyStructSequence_Field levelFields[] = {
    {"title", "The title a person reads (a list of levels shows it): the \"Title:\" that belongs to the board, "
              "else the nearest plain line above it with its comment marks removed (\"; 12\" gives \"12\"); "
              "empty when there is none (str)."},
    {"model_title", "The value of the \"Title:\" line the level's record holds (str)."},
    {"rows", "The board's rows as read, tabs expanded and no line ends, from its first row to its last "
             "(tuple of str)."},
    {"width", "Columns of the drawn board: common indentation and trailing floor removed (int)."},
    {"height", "Rows of the drawn board (int)."},
    {"solutions", "The solutions stored with the board (tuple of Solution)."},
    {"first_line", "The line of the board's first row, counted from 1 (int)."},
    {"last_line", "The line of the board's last row (int)."},
    {nullptr, nullptr}};
PyStructSequence_Desc levelDescription = {
    "mirrorix.Level",
    "A level of a file: a record with a board, as levels() reads it.\n\n"
    "Texts are str decoded from UTF-8 with \"surrogateescape\", so that no byte is lost\n"
    "(text.encode(\"utf-8\", \"surrogateescape\") gives the bytes back). A named tuple:\n"
    "fields by name or by position.",
    levelFields, 8};

constexpr std::array<const char*, 8> kSymmetryNames = {"IDENTITY",  "FLIP_TOP_BOTTOM", "FLIP_LEFT_RIGHT",
                                                       "ROTATE_180", "TRANSPOSE",       "ROTATE_LEFT",
                                                       "ROTATE_RIGHT", "ANTI_TRANSPOSE"};

void addSymmetry(py::module_& module) {
  py::list members;
  for (size_t i = 0; i < kSymmetryNames.size(); ++i) members.append(py::make_tuple(kSymmetryNames[i], i));
  py::object symmetry = py::module_::import("enum").attr("IntEnum")("Symmetry", members, py::arg("module") = "mirrorix");
  symmetry.attr("__doc__") =
      "The eight symmetries of the square, valued by the command line's option numbers.\n\n"
      "IDENTITY = 0 (-0, unchanged), FLIP_TOP_BOTTOM = 1 (-1, rows in reverse order),\n"
      "FLIP_LEFT_RIGHT = 2 (-2, each row reversed), ROTATE_180 = 3 (-3, a half turn),\n"
      "TRANSPOSE = 4 (-4, mirrored on the diagonal from the top left),\n"
      "ROTATE_LEFT = 5 (-5, a quarter turn counter-clockwise),\n"
      "ROTATE_RIGHT = 6 (-6, a quarter turn clockwise),\n"
      "ANTI_TRANSPOSE = 7 (-7, mirrored on the diagonal from the top right).\n\n"
      "Wherever a symmetry is asked for, a plain int 0 to 7 does as well.";
  for (size_t i = 0; i < kSymmetryNames.size(); ++i) symmetryMembers[i] = py::object(symmetry.attr(kSymmetryNames[i])).release().ptr();
  module.attr("Symmetry") = symmetry;
}

}  // namespace

PYBIND11_MODULE(_mirrorix, module) {
  module.doc() =
      "Mirrorix for Python: Sokoban level files rewritten with every board turned by one of the\n"
      "eight symmetries and the solutions turned with it, the levels of a file as records, and\n"
      "every board of a file as one block of cells. The bytes are the mirrorix command's.";
  module.attr("__version__") = mirrorix::kVersion;

  errorType = PyErr_NewExceptionWithDoc(
      "mirrorix.Error",
      "A bad option, or a file that cannot be read; the message is the command line's (the text\n"
      "after \"Fatal Error: \"), such as \"invalid parameter: -9\" or \"can't open file:NAME\".\n"
      "A ValueError. Level text itself is never an error.",
      PyExc_ValueError, nullptr);
  if (errorType == nullptr) throw py::error_already_set();
  module.attr("Error") = py::handle(errorType);
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const mirrorix::Error& error) {
      const std::string_view message = error.what();
      PyObject* text = PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "surrogateescape");
      if (text == nullptr) return;  // the decoding error stands
      PyErr_SetObject(errorType, text);
      Py_DECREF(text);
    }
  });

  addSymmetry(module);
  solutionType = recordType(&solutionDescription);
  levelType = recordType(&levelDescription);
  module.attr("Solution") = py::handle(reinterpret_cast<PyObject*>(solutionType));
  module.attr("Level") = py::handle(reinterpret_cast<PyObject*>(levelType));

  module.def("rewrite", &rewrite, py::arg("data"), py::arg("args") = py::none(), py::kw_only(),
             py::arg("symmetry") = py::none(), py::arg("all_eight") = py::none(), py::arg("boards") = py::none(),
             py::arg("solutions") = py::none(), py::arg("groups") = py::none(), py::arg("width") = py::none(),
             R"(Rewrites a level file as the mirrorix command does; returns the bytes it writes.

data: the file's bytes (any bytes-like object), or a str or os.PathLike naming a
    file to read.
args: the options as the command line spells them, read left to right: a str
    split at blanks ("-5 -rle -sol") or a list of str (["-5", "-rle"]).
Keywords, named after the fields of the C++ Options and applied after args, each
    setting only its own field (None leaves it as it is):
    symmetry: a Symmetry or an int 0 to 7 (-0 to -7);
    all_eight: every board written eight times, solutions untransformed (-8);
    boards: "drawn" (the default), "packed_dash" (-rle) or "packed_underscore" (-RLE);
    solutions: "as_written" (the default), "packed" (-SOL) or "packed_lower_case" (-sol);
    groups: bracketed groups in packed boards and solutions (-group);
    width: split solutions into lines of at most this many characters; 0 does not split.

Raises mirrorix.Error with the command line's message for a bad option
("invalid parameter: -9") or a file that cannot be read ("can't open file:NAME"),
MemoryError when a board does not fit in memory. The work is done with the
interpreter lock released.)");

  py::class_<LevelIterator>(module, "LevelIterator",
                            "The iterator levels() returns: it reads one level per step and holds the text "
                            "it reads.")
      .def("__iter__", [](py::object self) { return self; })
      .def("__next__", &LevelIterator::next, "The next Level; StopIteration after the last.");
  module.attr("LevelIterator").attr("__module__") = "mirrorix";

  module.def(
      "levels", [](const py::object& data) { return std::make_unique<LevelIterator>(Text::of(data)); }, py::arg("data"),
      R"(The levels of a file, one after the other, read lazily: an iterator of Level.

data: the file's bytes (any bytes-like object; a bytes object is read in place,
    others are copied first), or a str or os.PathLike naming a file to read.

A level is a record with a board; its lines are read as rewrite() reads them, so
its line numbers and rows match what the command line turns. Raises
mirrorix.Error for a file that cannot be read; level text is never an error.)");

  py::class_<BoardArray>(module, "BoardArray", py::buffer_protocol(),
                         "Board cells as one C-contiguous block of uint8 (the letters '#', ' ', '.', '$', "
                         "'*', '@', '+'), handed out through the buffer protocol: numpy.asarray(block) and "
                         "memoryview(block) take it without a copy. Writable.")
      .def_buffer(&BoardArray::buffer)
      .def_property_readonly(
          "shape", &BoardArray::shapeTuple,
          "(levels, height, width), or (symmetries, levels, height, width) for a list of symmetries.")
      .def_property_readonly(
          "nbytes", [](const BoardArray& array) { return array.size(); }, "The number of cells.")
      .def("__len__", [](const BoardArray& array) { return array.shape().front(); }, "The first extent of shape.")
      .def(
          "tobytes", [](BoardArray& array) { return py::bytes(reinterpret_cast<const char*>(array.data()), array.size()); },
          "The cells as bytes, row after row.")
      .def("__repr__", [](const BoardArray& array) {
        return py::str("mirrorix.BoardArray(shape={})").format(array.shapeTuple());
      });
  module.attr("BoardArray").attr("__module__") = "mirrorix";

  module.def("boards", &boards, py::arg("data"), py::arg("symmetries") = py::none(), py::arg("pad") = py::none(),
             R"(Every board of a file as one block of uint8 cells (a BoardArray).

data: as for levels().
symmetries: None (the boards as they are), one Symmetry or integer 0 to 7, or a
    list (or any iterable, a numpy array too) of them.
pad: (height, width) of every board in the block; None takes the largest height
    and the largest width of the file's boards, or, when a symmetry in the list
    swaps width and height, the larger of the two in both directions.

The cells are the letters the command line draws: '#' wall, ' ' floor, '.' goal,
'$' box, '*' box on goal, '@' player, '+' player on goal. Each board is turned
first, then padded with floor at the bottom and right. The shape is (levels,
height, width) for None or one symmetry, (symmetries, levels, height, width) for
a list, in the list's order. numpy.asarray(boards(data)) is a uint8 array over
the same memory. Raises mirrorix.Error when a board is larger than pad.)");

  module.def(
      "compose",
      [](const py::object& a, const py::object& b) { return symmetryObject(mirrorix::compose(symmetryFrom(a), symmetryFrom(b))); },
      py::arg("a"), py::arg("b"),
      R"("a, then b": turning by compose(a, b) is turning by a and the result by b.
Not commutative: compose(TRANSPOSE, ROTATE_LEFT) is FLIP_TOP_BOTTOM.)");
  module.def(
      "inverse", [](const py::object& s) { return symmetryObject(mirrorix::inverse(symmetryFrom(s))); }, py::arg("s"),
      "The symmetry that undoes s: compose(s, inverse(s)) is IDENTITY.");
  module.def("transform_board", &transformBoard, py::arg("rows"), py::arg("symmetry"),
             R"(The rows of a board turned by symmetry, as the command line draws them (a list of str).

rows: the board's rows as a list of str, or one str of lines.
The board is read as the command line reads one (common indentation removed,
short rows padded with floor, floor rows at the top and bottom dropped); the
drawn rows all have the board's full width, in the letters # space . $ * @ +,
and a row of floor alone begins with '-'. Bytes that are no board letter are
read as floor. An empty list for a board without content.)");
  module.def("transform_moves", &transformMoves, py::arg("moves"), py::arg("symmetry"),
             R"(The moves that solve a board turned by symmetry, if moves solve it unturned.

Each move letter (l u r d, L U R D for pushes, and the letter sets awsz, ftgv,
jikm) becomes the letter of the turned direction; counts, brackets and every
other character stay.)");
}
