// rewrite(): the public rewrite for Python, streaming from a file or a
// buffer into a bytes object or a file with the interpreter lock released.
#pragma once

#include <pybind11/pybind11.h>

namespace mirrorix_python {

namespace py = pybind11;

// The output as a bytes object, or with `out` (a file's name or a binary
// file) written into that file, and the count of bytes written as an int.
py::object rewrite(const py::object& data, const py::object& args, const py::object& symmetry,
                   const py::object& allEight, const py::object& boards, const py::object& solutions,
                   const py::object& groups, const py::object& width, const py::object& out);

}  // namespace mirrorix_python
