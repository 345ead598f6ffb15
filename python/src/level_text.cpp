/*
 * Text::of chooses how to hold level data: a bytes object is kept by reference, a str or path is
 * read whole through its descriptor with the interpreter lock released, and any other buffer is
 * copied.
 */
#include "level_text.h"

#include <algorithm>

namespace mirrorix_python {

bool namesFile(py::handle data) { return PyUnicode_Check(data.ptr()) || py::hasattr(data, "__fspath__"); }

std::unique_ptr<Text> Text::of(py::handle data) {
  auto text = std::make_unique<Text>();
  if (PyBytes_Check(data.ptr())) {
    text->bytes_ = py::reinterpret_borrow<py::object>(data);
  } else if (namesFile(data)) {
    InputFile file(data);
    {
      py::gil_scoped_release release;
      Block& block = text->copy_;
      block.reserve(file.sizeHint() + 1);  // + 1: the read that finds the end
      for (;;) {
        // Each read asks for half the block so far, at least 64 KiB, so the block grows
        // geometrically: at 1 MiB a read asks for 512 KiB.
        const size_t room = std::max<size_t>(block.size() / 2, 64 * 1024);
        const size_t got = file.read(block.room(room), room);
        if (got == 0) break;
        block.commit(got);
      }
    }
    // A read failure is raised only here, once the lock is held again.
    file.check();
  } else {
    const BufferView buffer(data);
    text->copy_.append(buffer.view().data(), buffer.view().size());
  }
  return text;
}

}  // namespace mirrorix_python
