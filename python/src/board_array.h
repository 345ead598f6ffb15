// boards(): every board of a file, turned and padded, as one block of
// uint8 cells handed to Python through the buffer protocol.
#pragma once

#include <pybind11/pybind11.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "memory_block.h"

namespace mirrorix_python {

namespace py = pybind11;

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

// Every board of `data` under `symmetries`, padded to `pad` or the common size.
std::unique_ptr<BoardArray> boards(const py::object& data, const py::object& symmetries, const py::object& pad);

}  // namespace mirrorix_python
