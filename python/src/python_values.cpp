#include "python_values.h"

#include "mirrorix/mirrorix.h"

namespace mirrorix_python {

// The types made at import: mirrorix.Error, the Symmetry members and the
// records. They live as long as the interpreter, so they are never freed.

PyObject* errorType = nullptr;
std::array<PyObject*, 8> symmetryMembers{};
PyTypeObject* levelType = nullptr;
PyTypeObject* solutionType = nullptr;
PyTypeObject* levelIdentityType = nullptr;
PyTypeObject* replayType = nullptr;

py::object makeRecord(PyTypeObject* type, std::initializer_list<py::object> fields) {
  PyObject* record = PyStructSequence_New(type);
  if (record == nullptr) throw py::error_already_set();
  Py_ssize_t index = 0;
  for (const py::object& field : fields) PyStructSequence_SetItem(record, index++, field.inc_ref().ptr());
  return py::reinterpret_steal<py::object>(record);
}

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

std::vector<std::string> rowsFrom(const py::object& rows) {
  std::vector<std::string> lines;
  const py::object all = PyUnicode_Check(rows.ptr()) ? rows.attr("splitlines")() : rows;
  for (const py::handle row : py::iter(all)) lines.push_back(encode(row));
  return lines;
}

// Raises mirrorix.Error with `message`, caused by the exception being handled
// in `cause` when it holds one.
[[noreturn]] void raiseError(const py::str& message, py::error_already_set* cause) {
  py::object error = py::reinterpret_borrow<py::object>(errorType)(message);
  if (cause != nullptr) error.attr("__cause__") = cause->value();
  PyErr_SetObject(errorType, error.ptr());
  throw py::error_already_set();
}

std::string pythonName(std::string_view camelCase, bool upperCase) {
  std::string name;
  const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
  for (size_t i = 0; i < camelCase.size(); ++i) {
    const char ch = camelCase[i];
    const bool upper = ch >= 'A' && ch <= 'Z';
    // A word starts at a capital letter and at digits after a letter.
    if (i > 0 && (upper || (isDigit(ch) && !isDigit(camelCase[i - 1])))) name += '_';
    const char lower = upper ? static_cast<char>(ch - 'A' + 'a') : ch;
    name += upperCase && lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 'a' + 'A') : lower;
  }
  return name;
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

}  // namespace mirrorix_python
