// Level text in: a bytes-like object, or a str or os.PathLike naming a file.
#pragma once

#include <pybind11/pybind11.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "memory_block.h"
#include "python_values.h"

namespace mirrorix_python {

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

// Whether `data` names a file (a str or an os.PathLike).
bool namesFile(py::handle data);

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
      raiseError(openFailure(path), &error);
    }
  }
  // "can't open file:NAME"; for a str of several lines, which is level text
  // given where a file name is taken, its first line and how to pass text.
  py::str openFailure(py::handle path) const {
    if (PyUnicode_Check(path.ptr())) {
      const py::list lines = path.attr("splitlines")();
      if (lines.size() > 1) {
        return py::str("can't open file:{}... (a str names a file: pass level text as bytes)").format(lines[0]);
      }
    }
    return py::str("can't open file:") + name_;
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
  int descriptor() const { return descriptor_; }
  // The name as os.fsdecode gives it, for messages.
  const py::str& name() const { return name_; }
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

}  // namespace mirrorix_python
