// rewrite(): the public rewrite for Python, streaming from a file or a
// buffer into a bytes object with the interpreter lock released.
#pragma once

#include <pybind11/pybind11.h>

namespace mirrorix_python {

namespace py = pybind11;

py::bytes rewrite(const py::object& data, const py::object& args, const py::object& symmetry,
                  const py::object& allEight, const py::object& boards, const py::object& solutions,
                  const py::object& groups, const py::object& width);

}  // namespace mirrorix_python
