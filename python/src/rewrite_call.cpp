#include "rewrite_call.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "level_text.h"
#include "output_file.h"
#include "mirrorix/mirrorix.h"
#include "python_values.h"

namespace mirrorix_python {

namespace {

// The choice the keyword `field` names, by the library's names of the
// choices in Python's spelling; mirrorix.Error listing the names for any
// other.
template <typename Choice, size_t N>
Choice choiceNamed(py::handle given, std::string_view field, const std::array<std::string_view, N>& libraryNames) {
  const std::string name = encode(given);
  std::string names;
  for (size_t value = 0; value < N; ++value) {
    const std::string choice = pythonName(libraryNames[value]);
    if (choice == name) return static_cast<Choice>(value);
    if (value > 0) names += value + 1 == N ? " or " : ", ";
    names += choice;
  }
  raiseError(py::str("invalid {}: {!r} ({})").format(std::string(field), given, names));
}

}  // namespace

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
  if (!boards.is_none()) options.boards = choiceNamed<mirrorix::BoardPacking>(boards, "boards", mirrorix::kBoardPackingNames);
  if (!solutions.is_none()) {
    options.solutions = choiceNamed<mirrorix::SolutionPacking>(solutions, "solutions", mirrorix::kSolutionPackingNames);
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

size_t expectedOutput(size_t size) { return static_cast<size_t>(mirrorix::expectedOutputSize(size)); }

py::bytes rewriteToBytes(const py::object& data, const mirrorix::Options& options) {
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

// The input is opened before the output, so that a missing input leaves no
// output file behind, and the output is emptied only once it is known not
// to be the input.
size_t rewriteToFile(const py::object& data, const mirrorix::Options& options, const py::object& out) {
  if (namesFile(data)) {
    InputFile file(data);
    OutputFile output(out);
    output.refuse(file.descriptor(), file.name());
    FileSource source(file);
    const size_t written = output.write(source, options);
    file.check();
    return written;
  }
  const BufferView buffer(data);
  MemorySource source(buffer.view());
  OutputFile output(out);
  return output.write(source, options);
}

py::object rewrite(const py::object& data, const py::object& args, const py::object& symmetry,
                   const py::object& allEight, const py::object& boards, const py::object& solutions,
                   const py::object& groups, const py::object& width, const py::object& out) {
  const mirrorix::Options options = readOptions(args, symmetry, allEight, boards, solutions, groups, width);
  if (out.is_none()) return rewriteToBytes(data, options);
  return py::int_(rewriteToFile(data, options, out));
}

}  // namespace mirrorix_python
