// Level identities for Python: identify() and replay() on one board, and
// identities(), the ids of every level of a file as columns that numpy
// takes without a copy.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace mirrorix_python {

namespace py = pybind11;

// The LevelIdentity record of the board of `rows` (a list of str or one str
// of lines), or None for a board without exactly one player.
py::object identify(const py::object& rows);

// The Replay record of the plain moves `moves` (a str) from the board of `rows`.
py::object replay(const py::object& rows, const py::object& moves);

// One column of identities() (one value per level), handed to Python through
// the buffer protocol as a read-only one-dimensional buffer of `T`.
template <typename T>
class IdentityColumn {
 public:
  explicit IdentityColumn(std::vector<T> values) : values_(std::move(values)) {
    if (values_.empty()) values_.reserve(1);  // a buffer's memory is never null
  }
  py::buffer_info buffer() {
    return py::buffer_info(values_.data(), static_cast<py::ssize_t>(sizeof(T)), py::format_descriptor<T>::format(), 1,
                           {static_cast<py::ssize_t>(values_.size())}, {static_cast<py::ssize_t>(sizeof(T))},
                           /*readonly=*/true);
  }

 private:
  std::vector<T> values_;
};

// What identities() returns: one entry per level of a file, in file order,
// in four columns, each a read-only memoryview over memory of its own.
class Identities {
 public:
  Identities(py::object uniqueIds, py::object exactIds, py::object orientations, py::object hasIdentity,
             size_t levels)
      : uniqueIds_(std::move(uniqueIds)),
        exactIds_(std::move(exactIds)),
        orientations_(std::move(orientations)),
        hasIdentity_(std::move(hasIdentity)),
        levels_(levels) {}
  const py::object& uniqueIds() const { return uniqueIds_; }
  const py::object& exactIds() const { return exactIds_; }
  const py::object& orientations() const { return orientations_; }
  const py::object& hasIdentity() const { return hasIdentity_; }
  size_t levels() const { return levels_; }

 private:
  py::object uniqueIds_;
  py::object exactIds_;
  py::object orientations_;
  py::object hasIdentity_;
  size_t levels_;
};

// The identities of every level of `data` (as levels() takes it), worked out
// in one pass with the interpreter lock released.
std::unique_ptr<Identities> identities(const py::object& data);

}  // namespace mirrorix_python
