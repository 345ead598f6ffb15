// Output of rewrite(..., out=...): a file named by a str or os.PathLike, or a
// binary file object. The rewrite's chunks go straight to the file as they
// come, so no output object is ever built: through the file's descriptor
// with the interpreter lock released when it has one, else through its
// write() method.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>

#include "mirrorix/rewrite.h"

namespace mirrorix_python {

namespace py = pybind11;

class OutputFile {
 public:
  // Opens a named file for writing without emptying it yet (see refuse());
  // takes a file object as it is. mirrorix.Error "can't write to file:NAME"
  // when the file cannot be opened, TypeError for a text file or an object
  // without write().
  explicit OutputFile(py::handle out);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Raises mirrorix.Error "input file is output file:INPUT" when the output
  // is the file open as `inputDescriptor`, as the command line refuses to
  // append its output to the file it reads.
  void refuse(int inputDescriptor, const py::str& inputName) const;

  // Rewrites all `source` gives into the file (a named file emptied first, a
  // file object's buffered bytes flushed first) and returns the count of
  // bytes written. The work runs with the interpreter lock released. A
  // failed write raises mirrorix.Error "can't write to file:NAME"; an
  // exception of a file object's write() passes through as it is.
  size_t write(mirrorix::ByteSource& source, const mirrorix::Options& options);

 private:
  void start();
  void finish();
  // finish() when an error is already on its way out.
  void finishQuietly();

  py::object file_;  // the file object, or none for a named file
  py::str name_;
  int descriptor_ = -1;
  bool owned_ = false;  // the descriptor was opened here and is closed here
};

}  // namespace mirrorix_python
