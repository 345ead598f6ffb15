// The Python values every part of the extension shares: the types made at
// import (mirrorix.Error, the Symmetry members, the Level and Solution
// records), text between C++ bytes and str, the error raised with the
// command line's message, and symmetries read from Python values.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "mirrorix/symmetry.h"

namespace mirrorix_python {

namespace py = pybind11;

// Made at import by the module; they live as long as the interpreter, so
// they are never freed.
extern PyObject* errorType;
extern std::array<PyObject*, 8> symmetryMembers;
extern PyTypeObject* levelType;
extern PyTypeObject* solutionType;
extern PyTypeObject* levelIdentityType;
extern PyTypeObject* replayType;

// A new record (named tuple) of `type` with its fields in order.
py::object makeRecord(PyTypeObject* type, std::initializer_list<py::object> fields);

// Text from C++ as a str; bytes that are no UTF-8 come back as the lone
// surrogates Python's "surrogateescape" makes, so no byte is lost.
py::str decode(std::string_view text);
// A str as UTF-8 bytes, its lone surrogates (from "surrogateescape") as the
// bytes they stand for; TypeError for what is no str.
std::string encode(py::handle text);

// A board's rows from a list (any iterable) of str, or from one str of lines
// (split as str.splitlines splits), each encoded as encode() does.
std::vector<std::string> rowsFrom(const py::object& rows);

// Raises mirrorix.Error with `message`, caused by the exception being handled
// in `cause` when it holds one.
[[noreturn]] void raiseError(const py::str& message, py::error_already_set* cause = nullptr);

// A name of the library's (an enumerator's spelling, "packedLowerCase",
// "rotate180") as Python spells it: words joined by '_' ("packed_lower_case",
// "rotate_180"), in upper case for the members of an enum ("ROTATE_180").
std::string pythonName(std::string_view camelCase, bool upperCase = false);

py::object symmetryObject(mirrorix::Symmetry symmetry);
// Whether `value` is an integer (an int, a Symmetry, a numpy integer: what
// has __index__).
bool isInteger(py::handle value);
// A Symmetry or an integer 0 to 7 as the C++ Symmetry; mirrorix.Error for
// other numbers, TypeError for what is no integer.
mirrorix::Symmetry symmetryFrom(py::handle value);

}  // namespace mirrorix_python
