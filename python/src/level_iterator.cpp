/*
 * Converts one C++ level into Python values: each row and solution string is decoded to str, each
 * solution becomes a Solution record with its first line, and all are gathered with the level's
 * sizes and line numbers into one Level record.
 */
#include "level_iterator.h"

#include <utility>

#include "python_values.h"

namespace mirrorix_python {

py::object levelObject(const mirrorix::Level& level) {
  py::tuple rows(level.rows.size());
  for (size_t i = 0; i < level.rows.size(); ++i) rows[i] = decode(level.rows[i]);
  py::tuple solutions(level.solutions.size());
  for (size_t i = 0; i < level.solutions.size(); ++i) {
    const mirrorix::Solution& solution = level.solutions[i];
    solutions[i] = makeRecord(solutionType, {decode(solution.text), decode(solution.moves), py::int_(solution.firstLine)});
  }
  return makeRecord(levelType, {decode(level.title), decode(level.modelTitle), std::move(rows), py::int_(level.width),
                                py::int_(level.height), std::move(solutions), py::int_(level.firstLine),
                                py::int_(level.lastLine)});
}

}  // namespace mirrorix_python
