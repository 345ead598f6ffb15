#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "python_values.h"

namespace mirrorix_python {

namespace {

// Thrown by a sink to stop the rewrite at a failed write; the failure itself
// is kept by the sink and raised once the rewrite has left.
struct WriteFailed {};

// Chunks written to a descriptor; needs no interpreter lock.
class DescriptorSink final : public mirrorix::ByteSink {
 public:
  explicit DescriptorSink(int descriptor) : descriptor_(descriptor) {}

  void write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
      if (count < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        throw WriteFailed{};
      }
      bytes.remove_prefix(static_cast<size_t>(count));
      written_ += static_cast<size_t>(count);
    }
  }

  size_t written() const { return written_; }
  int error() const { return error_; }

 private:
  int descriptor_;
  size_t written_ = 0;
  int error_ = 0;
};

// Chunks handed to a file object's write() as memoryviews of the rewrite's
// own buffer, the interpreter lock taken for each. An exception of write()
// is kept and raised once the rewrite has left.
class ObjectSink final : public mirrorix::ByteSink {
 public:
  explicit ObjectSink(const py::object& file) : file_(file) {}

  void write(std::string_view bytes) override {
    py::gil_scoped_acquire lock;
    try {
      const py::object method = file_.attr("write");
      while (!bytes.empty()) {
        const py::object view = py::reinterpret_steal<py::object>(PyMemoryView_FromMemory(
            const_cast<char*>(bytes.data()), static_cast<Py_ssize_t>(bytes.size()), PyBUF_READ));
        if (!view) throw py::error_already_set();
        const py::object result = method(view);
        // write() may keep no view of memory that is about to be reused.
        view.attr("release")();
        // A raw file may write less than it was given; a buffered one
        // writes all and says so. None: a non-blocking file that took nothing.
        if (result.is_none()) {
          throw py::value_error("the file took no bytes (a non-blocking file)");
        }
        size_t count = bytes.size();
        if (PyLong_Check(result.ptr())) count = std::min(count, py::cast<size_t>(result));
        bytes.remove_prefix(count);
        written_ += count;
      }
    } catch (py::error_already_set& error) {
      error_ = std::move(error);
      throw WriteFailed{};
    }
  }

  size_t written() const { return written_; }
  // Raises the exception write() raised. Needs the interpreter lock.
  [[noreturn]] void raise() {
    error_->restore();
    throw py::error_already_set();
  }

 private:
  py::object file_;
  size_t written_ = 0;
  std::optional<py::error_already_set> error_;
};

// A name for messages: a file object's `name` when it is a path, else its repr.
py::str nameOf(py::handle file) {
  const py::object name = py::getattr(file, "name", py::none());
  if (PyUnicode_Check(name.ptr()) || PyBytes_Check(name.ptr()) || py::hasattr(name, "__fspath__")) {
    return py::module_::import("os").attr("fsdecode")(name);
  }
  return py::repr(file);
}

// The descriptor of a file object, or -1 when it has none (io.BytesIO).
int descriptorOf(py::handle file) {
  try {
    return py::cast<int>(file.attr("fileno")());
  } catch (py::error_already_set& error) {
    if (error.matches(PyExc_OSError) || error.matches(PyExc_AttributeError)) return -1;
    throw;
  }
}

[[noreturn]] void raiseErrno(int number, const py::str& message) {
  errno = number;
  PyErr_SetFromErrno(PyExc_OSError);
  py::error_already_set error;
  raiseError(message, &error);
}

bool isRegularFile(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

OutputFile::OutputFile(py::handle out) {
  const py::module_ os = py::module_::import("os");
  if (PyUnicode_Check(out.ptr()) || PyBytes_Check(out.ptr()) || py::hasattr(out, "__fspath__")) {
    name_ = os.attr("fsdecode")(out);
    const py::bytes path = os.attr("fsencode")(out);
    // Not emptied on opening: it may be the input (refuse()).
    descriptor_ = ::open(std::string(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor_ < 0) raiseErrno(errno, py::str("can't write to file:") + name_);
    owned_ = true;
    return;
  }
  if (py::isinstance(out, py::module_::import("io").attr("TextIOBase"))) {
    throw py::type_error("out is a binary file (opened with 'wb'), not a text file");
  }
  if (!py::hasattr(out, "write")) {
    throw py::type_error(std::string("out is a str, bytes or os.PathLike naming a file, or a binary file, not ") +
                         Py_TYPE(out.ptr())->tp_name);
  }
  file_ = py::reinterpret_borrow<py::object>(out);
  name_ = nameOf(out);
  descriptor_ = descriptorOf(out);
}

OutputFile::~OutputFile() {
  if (owned_ && descriptor_ >= 0) ::close(descriptor_);
}

void OutputFile::refuse(int inputDescriptor, const py::str& inputName) const {
  if (descriptor_ < 0) return;
  struct stat input {};
  struct stat output {};
  if (fstat(inputDescriptor, &input) != 0 || fstat(descriptor_, &output) != 0) return;
  if (S_ISREG(input.st_mode) && S_ISREG(output.st_mode) && input.st_dev == output.st_dev &&
      input.st_ino == output.st_ino) {
    raiseError(py::str("input file is output file:") + inputName);
  }
}

void OutputFile::start() {
  if (file_) {
    // What the file object holds in its buffer goes before the output.
    if (descriptor_ >= 0) file_.attr("flush")();
  } else if (isRegularFile(descriptor_) && ftruncate(descriptor_, 0) != 0) {
    raiseErrno(errno, py::str("can't write to file:") + name_);
  }
}

void OutputFile::finish() {
  if (file_) {
    // A buffered file object keeps its own idea of the position, which the
    // writes past it made stale: seeking to where the descriptor is sets it.
    if (descriptor_ >= 0 && py::cast<bool>(file_.attr("seekable")())) {
      const off_t position = lseek(descriptor_, 0, SEEK_CUR);
      if (position >= 0) file_.attr("seek")(position);
    }
    return;
  }
  const int descriptor = std::exchange(descriptor_, -1);
  if (::close(descriptor) != 0) raiseErrno(errno, py::str("can't write to file:") + name_);
}

void OutputFile::finishQuietly() {
  try {
    finish();
  } catch (py::error_already_set&) {
  }
}

size_t OutputFile::write(mirrorix::ByteSource& source, const mirrorix::Options& options) {
  start();
  if (descriptor_ < 0) {
    ObjectSink sink(file_);
    try {
      py::gil_scoped_release release;
      mirrorix::rewrite(source, sink, options);
    } catch (const WriteFailed&) {
      sink.raise();
    }
    return sink.written();
  }
  DescriptorSink sink(descriptor_);
  try {
    {
      py::gil_scoped_release release;
      mirrorix::rewrite(source, sink, options);
    }
  } catch (const WriteFailed&) {
    finishQuietly();
    raiseErrno(sink.error(), py::str("can't write to file:") + name_);
  } catch (...) {
    // Out of memory: what was written stays, and the file object knows where.
    finishQuietly();
    throw;
  }
  finish();
  return sink.written();
}

}  // namespace mirrorix_python
