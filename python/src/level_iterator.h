// levels(): the iterator over the levels of a text, one Level record per step.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <memory>

#include "level_text.h"
#include "mirrorix/levels.h"

namespace mirrorix_python {

// The Level record (a named tuple) of `level`.
py::object levelObject(const mirrorix::Level& level);

// The iterator levels() returns: the C++ level range over the text it holds,
// read one level per step.
class LevelIterator {
 public:
  explicit LevelIterator(std::unique_ptr<Text> text) : text_(std::move(text)), range_(text_->view()) {}

  py::object next() {
    if (ended_) throw py::stop_iteration();
    // The range is not to be read from two threads at once; a generator says
    // the same in the same case.
    if (busy_.exchange(true)) throw py::value_error("levels iterator already executing");
    struct Done {
      std::atomic<bool>& busy;
      ~Done() { busy = false; }
    } done{busy_};
    bool more = false;
    try {
      py::gil_scoped_release release;
      if (started_) {
        ++level_;
      } else {
        level_ = range_.begin();
        started_ = true;
      }
      more = !(level_ == std::default_sentinel);
    } catch (...) {
      ended_ = true;
      throw;
    }
    if (!more) {
      ended_ = true;
      throw py::stop_iteration();
    }
    return levelObject(*level_);
  }

 private:
  std::unique_ptr<Text> text_;  // before range_: the range reads it
  mirrorix::LevelRange range_;
  mirrorix::LevelRange::iterator level_;
  bool started_ = false;
  bool ended_ = false;
  std::atomic<bool> busy_{false};
};

}  // namespace mirrorix_python
