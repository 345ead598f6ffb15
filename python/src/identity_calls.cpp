/*
 * Python calls on level identity. identify() and replay() copy the Python rows (and moves) into
 * C++ strings while holding the interpreter lock, call the library with the lock released, and
 * build the result record once the lock is back. identities() holds the file's text, identifies
 * every level in one pass without the lock, and hands the four result columns to Python as
 * memoryviews that own their memory.
 */
#include "identity_calls.h"

#include <string>
#include <string_view>

#include "level_text.h"
#include "mirrorix/mirrorix.h"
#include "python_values.h"

namespace mirrorix_python {

namespace {

// Views of `lines`, as the C++ interface takes rows.
std::vector<std::string_view> viewsOf(const std::vector<std::string>& lines) {
  // The views point into `lines`, so each caller keeps `lines` alive until the library call has
  // returned.
  return {lines.begin(), lines.end()};
}

// The ids of every level of a text, in file order; a level without an
// identity has zeros and hasIdentity 0.
struct IdentityColumns {
  std::vector<uint64_t> uniqueIds;
  std::vector<uint64_t> exactIds;
  std::vector<uint8_t> orientations;
  std::vector<uint8_t> hasIdentity;

  // All four vectors grow by one per call, so index i is the same level in each, and any one size
  // is the level count.
  void add(const std::optional<mirrorix::LevelIdentity>& id) {
    uniqueIds.push_back(id ? id->uniqueId : 0);
    exactIds.push_back(id ? id->exactId : 0);
    orientations.push_back(id ? static_cast<uint8_t>(mirrorix::optionNumber(id->orientation)) : 0);
    hasIdentity.push_back(id ? 1 : 0);
  }
};

// A read-only memoryview over a column that owns `values`.
template <typename T>
py::object columnView(std::vector<T>&& values) {
  // The memoryview keeps its exporting column object referenced, so the moved vector lives as long
  // as the view.
  return py::memoryview(py::cast(std::make_unique<IdentityColumn<T>>(std::move(values))));
}

}  // namespace

py::object identify(const py::object& rows) {
  // Rows are converted while the lock is held; nothing below the release touches a Python object.
  const std::vector<std::string> lines = rowsFrom(rows);
  std::optional<mirrorix::LevelIdentity> id;
  {
    py::gil_scoped_release release;
    id = mirrorix::identify(viewsOf(lines));
  }
  // The library gives no identity for some boards; Python sees None, not a record of zeros.
  if (!id) return py::none();
  return makeRecord(levelIdentityType, {decode(mirrorix::idDigits(id->exactId)), decode(mirrorix::idDigits(id->uniqueId)),
                                        symmetryObject(id->orientation), py::int_(id->orientedStart)});
}

py::object replay(const py::object& rows, const py::object& moves) {
  const std::vector<std::string> lines = rowsFrom(rows);
  const std::string plainMoves = encode(moves);
  mirrorix::Replay played{};
  {
    py::gil_scoped_release release;
    played = mirrorix::replay(viewsOf(lines), plainMoves);
  }
  // stoppedAt is None when the replay did not stop at a move.
  const py::object stoppedAt = played.stoppedAt ? py::object(py::int_(*played.stoppedAt)) : py::none();
  return makeRecord(replayType, {py::bool_(played.solved), py::int_(played.moves), py::int_(played.pushes), stoppedAt});
}

std::unique_ptr<Identities> identities(const py::object& data) {
  const std::unique_ptr<Text> text = Text::of(data);
  IdentityColumns columns;
  {
    py::gil_scoped_release release;
    // The views of each level point into `text`, which lives until the function returns.
    for (const mirrorix::Level& level : mirrorix::levels(text->view())) columns.add(mirrorix::identify(level.rows));
  }
  const size_t levels = columns.hasIdentity.size();
  return std::make_unique<Identities>(columnView(std::move(columns.uniqueIds)), columnView(std::move(columns.exactIds)),
                                      columnView(std::move(columns.orientations)),
                                      columnView(std::move(columns.hasIdentity)), levels);
}

}  // namespace mirrorix_python
