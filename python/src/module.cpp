// The extension mirrorix._mirrorix: the public interface of libmirrorix for
// Python (python/mirrorix/__init__.py re-exports it as the module mirrorix).
// Every function works on the C++ values of include/mirrorix/ and gives the
// command line's bytes; the interpreter lock is released whenever C++ works
// without touching Python objects.
#include <pybind11/pybind11.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board_array.h"
#include "identity_calls.h"
#include "level_iterator.h"
#include "level_text.h"
#include "mirrorix/mirrorix.h"
#include "python_values.h"
#include "rewrite_call.h"

using namespace mirrorix_python;

namespace {

// ---------------------------------------------------------------------------
// Boards and moves as plain values.

py::list transformBoard(const py::object& rows, const py::object& symmetry) {
  // Both arguments are turned into C++ values while the interpreter lock is still held, because
  // that needs Python objects; a bad symmetry or rows argument raises here, before any board work
  // starts.
  const mirrorix::Symmetry turn = symmetryFrom(symmetry);
  const std::vector<std::string> lines = rowsFrom(rows);
  std::vector<std::string> turned;
  {
    // The lock is released only for the pure C++ step. `lines` lives in the enclosing scope, so
    // the views built from it stay valid for the whole call.
    py::gil_scoped_release release;
    // mirrorix::transformBoard takes string_views. These views point into `lines` rather than
    // copying the rows a second time.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    turned = mirrorix::transformBoard(views, turn);
  }
  // The lock is back once the release scope closes, so the list can be made. It is created with
  // its final length and filled by index rather than appended to.
  py::list result(turned.size());
  for (size_t i = 0; i < turned.size(); ++i) result[i] = decode(turned[i]);
  return result;
}

// Same steps as transformBoard with a single string: convert under the lock, turn it without the
// lock, then decode once the lock is held again.
py::str transformMoves(const py::object& moves, const py::object& symmetry) {
  const mirrorix::Symmetry turn = symmetryFrom(symmetry);
  const std::string text = encode(moves);
  std::string turned;
  {
    py::gil_scoped_release release;
    turned = mirrorix::transformMoves(text, turn);
  }
  return decode(turned);
}


// ---------------------------------------------------------------------------
// Making the types.

PyTypeObject* recordType(PyStructSequence_Desc* description) {
  // PyStructSequence_NewType gives a new type, or null with a Python exception already set.
  // Throwing error_already_set passes that pending exception on through pybind11 unchanged.
  PyTypeObject* type = PyStructSequence_NewType(description);
  if (type == nullptr) throw py::error_already_set();
  return type;
}

// Each field table ends with the {nullptr, nullptr} entry. The number at the end of its
// description is how many fields are visible as tuple positions. Here it is 3, the same as the
// field count, so every field can be read by index. Adding a field means raising that number as
// well.
PyStructSequence_Field solutionFields[] = {
    {"text", "The moves as written: the move text of the solution's lines joined, repeat counts and bracketed "
             "groups kept, blanks between moves removed (str)."},
    {"moves", "The plain moves: counts and groups expanded (a ')' without its '(' ends them) (str)."},
    {"first_line", "The line the solution begins on, counted from 1 (int)."},
    {nullptr, nullptr}};
// The descriptions are non-const globals because PyStructSequence_NewType takes a non-const
// pointer. The name "mirrorix.Solution" makes the type report module mirrorix rather than
// _mirrorix.
PyStructSequence_Desc solutionDescription = {
    "mirrorix.Solution",
    "A solution stored with a level: text (as written), moves (plain) and first_line.\n\n"
    "A named tuple: fields by name or by position.",
    solutionFields, 3};

// There are eight fields and the description's count is 8, so the order here is the tuple order:
// title is record[0] and last_line is record[7].
PyStructSequence_Field levelFields[] = {
    {"title", "The title a person reads (a list of levels shows it): the first \"Title:\" in the lines right "
              "below the board, else the one title line of the nearest block of lines above it (\"; 12\" gives "
              "\"12\"); empty when there is none (str)."},
    {"model_title", "The value of the \"Title:\" line the level's record holds (str)."},
    {"rows", "The board's rows as read, tabs expanded and no line ends, from its first row to its last "
             "(tuple of str)."},
    {"width", "Columns of the drawn board: common indentation and trailing floor removed (int)."},
    {"height", "Rows of the drawn board (int)."},
    {"solutions", "The solutions stored with the board (tuple of Solution)."},
    {"first_line", "The line of the board's first row, counted from 1 (int)."},
    {"last_line", "The line of the board's last row (int)."},
    {nullptr, nullptr}};
PyStructSequence_Desc levelDescription = {
    "mirrorix.Level",
    "A level of a file: a record with a board, as levels() reads it.\n\n"
    "Texts are str decoded from UTF-8 with \"surrogateescape\", so that no byte is lost\n"
    "(text.encode(\"utf-8\", \"surrogateescape\") gives the bytes back). A named tuple:\n"
    "fields by name or by position.",
    levelFields, 8};

// There are four fields and the count is 4. Their order is the positional order a caller unpacking
// a LevelIdentity depends on.
PyStructSequence_Field levelIdentityFields[] = {
    {"exact_id", "The Exact-Id: 16 upper-case hex digits, the first eight bytes of the MD5 of the board cut to "
                 "the player's playable area, the player where he stands. Equal ids, equal start (str)."},
    {"unique_id", "The Unique-Id: 16 upper-case hex digits, the smallest such number over the eight turns of the "
                  "board and every square the player reaches without pushing. Equal ids, the same level up to a "
                  "symmetry and where the player stands in his room (str)."},
    {"orientation", "The lowest symmetry whose turn of the board gives the Unique-Id (Symmetry). For levels a and b "
                    "with one Unique-Id, compose(a.orientation, inverse(b.orientation)) turns a's board into b's."},
    {"oriented_start", "The player's square in the cut board turned by orientation, counted row by row from 0 "
                       "(int). Two levels with one Unique-Id and equal oriented_start have the same start once "
                       "turned, so the solutions of one, turned, solve the other."},
    {nullptr, nullptr}};
PyStructSequence_Desc levelIdentityDescription = {
    "mirrorix.LevelIdentity",
    "The identity of a level, as identify() gives it: exact_id, unique_id, orientation and\n"
    "oriented_start. A named tuple: fields by name or by position.",
    levelIdentityFields, 4};

// There are four fields and the count is 4. stopped_at holds an int or None, so the code that
// fills it must put in Python's None when no move stopped the replay.
PyStructSequence_Field replayFields[] = {
    {"solved", "No move stopped the replay and every box stands on a goal (bool)."},
    {"moves", "The moves carried out (int)."},
    {"pushes", "Of them, the pushes (int)."},
    {"stopped_at", "The index (from 0) of the move that stopped the replay, or None when none did (int or None)."},
    {nullptr, nullptr}};
PyStructSequence_Desc replayDescription = {
    "mirrorix.Replay",
    "The outcome of replay(): solved, moves, pushes and stopped_at.\n\n"
    "A named tuple: fields by name or by position.",
    replayFields, 4};

// The members are the library's symmetries by their names (IDENTITY for
// "identity", ROTATE_180 for "rotate180").
void addSymmetry(py::module_& module) {
  // The converted names are kept because they are needed twice: first to build the enum, then to
  // look its members up again by attribute.
  std::array<std::string, mirrorix::kSymmetryNames.size()> names;
  py::list members;
  for (size_t i = 0; i < names.size(); ++i) {
    names[i] = pythonName(mirrorix::kSymmetryNames[i], true);
    // Each member's value is its index in kSymmetryNames. The option numbers named in the
    // docstring below (IDENTITY = 0 up to ANTI_TRANSPOSE = 7) hold only as long as that table
    // lists the symmetries in this order.
    members.append(py::make_tuple(names[i], i));
  }
  // This calls the functional IntEnum API with a list of (name, value) pairs. The module keyword
  // sets the class's __module__ to mirrorix.
  py::object symmetry = py::module_::import("enum").attr("IntEnum")("Symmetry", members, py::arg("module") = "mirrorix");
  symmetry.attr("__doc__") =
      "The eight symmetries of the square, valued by the command line's option numbers.\n\n"
      "IDENTITY = 0 (-0, unchanged), FLIP_TOP_BOTTOM = 1 (-1, rows in reverse order),\n"
      "FLIP_LEFT_RIGHT = 2 (-2, each row reversed), ROTATE_180 = 3 (-3, a half turn),\n"
      "TRANSPOSE = 4 (-4, mirrored on the diagonal from the top left),\n"
      "ROTATE_LEFT = 5 (-5, a quarter turn counter-clockwise),\n"
      "ROTATE_RIGHT = 6 (-6, a quarter turn clockwise),\n"
      "ANTI_TRANSPOSE = 7 (-7, mirrored on the diagonal from the top right).\n\n"
      "Wherever a symmetry is asked for, a plain int 0 to 7 does as well.";
  // release() hands each new member reference over to symmetryMembers without a matching decref.
  // The stored raw pointers therefore keep their members alive after this function's local objects
  // are gone.
  for (size_t i = 0; i < names.size(); ++i) symmetryMembers[i] = py::object(symmetry.attr(names[i].c_str())).release().ptr();
  module.attr("Symmetry") = symmetry;
}


}  // namespace

// The order matters. The Error class and its translator are set up before any function is
// registered, and the enum and record types are created at import, before any call can need them.
PYBIND11_MODULE(_mirrorix, module) {
  module.doc() =
      "Mirrorix for Python: Sokoban level files rewritten with every board turned by one of the\n"
      "eight symmetries and the solutions turned with it, the levels of a file as records, and\n"
      "every board of a file as one block of cells. The bytes are the mirrorix command's.";
  module.attr("__version__") = mirrorix::kVersion;

  // This makes a new exception class derived from ValueError, with no extra class dictionary. The
  // reference it returns is held in the global errorType and is never released, so the class
  // outlives every call that raises it.
  errorType = PyErr_NewExceptionWithDoc(
      "mirrorix.Error",
      "A bad option, or a file that cannot be read; the message is the command line's (the text\n"
      "after \"Fatal Error: \"), such as \"invalid parameter: -9\" or \"can't open file:NAME\".\n"
      "A ValueError. Level text itself is never an error.",
      PyExc_ValueError, nullptr);
  if (errorType == nullptr) throw py::error_already_set();
  module.attr("Error") = py::handle(errorType);
  // The translator rethrows the exception it is given and handles only mirrorix::Error. Any other
  // exception escapes the lambda, and pybind11 then offers it to its other translators.
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const mirrorix::Error& error) {
      const std::string_view message = error.what();
      // The message is decoded with "surrogateescape". A message that is not valid UTF-8, such as
      // one holding a file name, still becomes a str without losing any byte.
      PyObject* text = PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "surrogateescape");
      if (text == nullptr) return;  // the decoding error stands
      // PyErr_SetObject takes its own reference to the message, so the local reference is dropped
      // right after.
      PyErr_SetObject(errorType, text);
      Py_DECREF(text);
    }
  });

  addSymmetry(module);
  // The type pointers go into globals so other code can build records. Wrapping them in py::handle
  // takes no ownership, so assigning them to the module adds a reference of the module's own.
  solutionType = recordType(&solutionDescription);
  levelType = recordType(&levelDescription);
  module.attr("Solution") = py::handle(reinterpret_cast<PyObject*>(solutionType));
  module.attr("Level") = py::handle(reinterpret_cast<PyObject*>(levelType));
  levelIdentityType = recordType(&levelIdentityDescription);
  replayType = recordType(&replayDescription);
  module.attr("LevelIdentity") = py::handle(reinterpret_cast<PyObject*>(levelIdentityType));
  module.attr("Replay") = py::handle(reinterpret_cast<PyObject*>(replayType));

  // Every keyword defaults to None. It is up to rewrite itself to leave a field untouched when its
  // keyword is None, after args has been applied.
  module.def("rewrite", &rewrite, py::arg("data"), py::arg("args") = py::none(), py::kw_only(),
             py::arg("symmetry") = py::none(), py::arg("all_eight") = py::none(), py::arg("boards") = py::none(),
             py::arg("solutions") = py::none(), py::arg("groups") = py::none(), py::arg("width") = py::none(),
             py::arg("out") = py::none(),
             R"(Rewrites a level file as the mirrorix command does; returns the bytes it writes,
or with out, writes them into a file and returns how many.

data: the file's bytes (any bytes-like object), or a str or os.PathLike naming a
    file to read.
args: the options as the command line spells them, read left to right: a str
    split at blanks ("-5 -rle -sol") or a list of str (["-5", "-rle"]).
Keywords, named after the fields of the C++ Options and applied after args, each
    setting only its own field (None leaves it as it is):
    symmetry: a Symmetry or an int 0 to 7 (-0 to -7);
    all_eight: every board written eight times, solutions untransformed (-8);
    boards: "drawn" (the default), "packed_dash" (-rle) or "packed_underscore" (-RLE);
    solutions: "as_written" (the default), "packed" (-SOL) or "packed_lower_case" (-sol);
    groups: bracketed groups in packed boards and solutions (-group);
    width: split solutions into lines of at most this many characters; 0 does not split.
out: where the output goes instead of a returned bytes object: a str, bytes or
    os.PathLike naming a file (created, or emptied first), or a binary file
    object (written from its present position after its buffer is flushed;
    one without a descriptor, such as io.BytesIO, through its write()). The
    output streams into the file as it is made, so no output object is built
    in memory; the return value is the count of bytes written.

Raises mirrorix.Error with the command line's message for a bad option
("invalid parameter: -9") or a file that cannot be read ("can't open file:NAME"),
"input file is output file:NAME" when out is the file data names (nothing is
written), "can't write to file:NAME" when out cannot be written, MemoryError
when a board does not fit in memory (what was written so far stays written).
The work is done with the interpreter lock released.)");

  // Because __iter__ returns the object itself, the iterator works in for-loops and in iter().
  // Each step is done by LevelIterator::next.
  py::class_<LevelIterator>(module, "LevelIterator",
                            "The iterator levels() returns: it reads one level per step and holds the text "
                            "it reads.")
      .def("__iter__", [](py::object self) { return self; })
      .def("__next__", &LevelIterator::next, "The next Level; StopIteration after the last.");
  // __module__ is set to the public package so that repr and the type's qualified name show
  // mirrorix rather than mirrorix._mirrorix.
  module.attr("LevelIterator").attr("__module__") = "mirrorix";

  // The lambda returns a unique_ptr, so pybind11 takes ownership of the LevelIterator. The Text
  // built by Text::of is moved into the iterator, which holds the text it reads, as its docstring
  // says.
  module.def(
      "levels", [](const py::object& data) { return std::make_unique<LevelIterator>(Text::of(data)); }, py::arg("data"),
      R"(The levels of a file, one after the other, read lazily: an iterator of Level.

data: the file's bytes (any bytes-like object; a bytes object is read in place,
    others are copied first), or a str or os.PathLike naming a file to read.

A level is a record with a board; its lines are read as rewrite() reads them, so
its line numbers and rows match what the command line turns. Raises
mirrorix.Error for a file that cannot be read; level text is never an error.)");

  // The cells are uint8, so nbytes and the byte count are both size(). tobytes copies the cells
  // into a new bytes object, while the buffer protocol hands out the block's own memory.
  py::class_<BoardArray>(module, "BoardArray", py::buffer_protocol(),
                         "Board cells as one C-contiguous block of uint8 (the letters '#', ' ', '.', '$', "
                         "'*', '@', '+'), handed out through the buffer protocol: numpy.asarray(block) and "
                         "memoryview(block) take it without a copy. Writable.")
      .def_buffer(&BoardArray::buffer)
      .def_property_readonly(
          "shape", &BoardArray::shapeTuple,
          "(levels, height, width), or (symmetries, levels, height, width) for a list of symmetries.")
      .def_property_readonly(
          "nbytes", [](const BoardArray& array) { return array.size(); }, "The number of cells.")
      .def("__len__", [](const BoardArray& array) { return array.shape().front(); }, "The first extent of shape.")
      .def(
          "tobytes", [](BoardArray& array) { return py::bytes(reinterpret_cast<const char*>(array.data()), array.size()); },
          "The cells as bytes, row after row.")
      .def("__repr__", [](const BoardArray& array) {
        // The shape is shown through shapeTuple, the same tuple the shape property returns, so
        // repr and shape always agree.
        return py::str("mirrorix.BoardArray(shape={})").format(array.shapeTuple());
      });
  // As with LevelIterator, the class is shown under the public package name.
  module.attr("BoardArray").attr("__module__") = "mirrorix";

  // symmetries and pad default to None. The docstring's choice between a 3-dimensional and a
  // 4-dimensional shape, and between pad and the largest extents, is carried out by boards.
  module.def("boards", &boards, py::arg("data"), py::arg("symmetries") = py::none(), py::arg("pad") = py::none(),
             R"(Every board of a file as one block of uint8 cells (a BoardArray).

data: as for levels().
symmetries: None (the boards as they are), one Symmetry or integer 0 to 7, or a
    list (or any iterable, a numpy array too) of them.
pad: (height, width) of every board in the block; None takes the largest height
    and the largest width of the file's boards, or, when a symmetry in the list
    swaps width and height, the larger of the two in both directions.

The cells are the letters the command line draws: '#' wall, ' ' floor, '.' goal,
'$' box, '*' box on goal, '@' player, '+' player on goal. Each board is turned
first, then padded with floor at the bottom and right. The shape is (levels,
height, width) for None or one symmetry, (symmetries, levels, height, width) for
a list, in the list's order. numpy.asarray(boards(data)) is a uint8 array over
the same memory. Raises mirrorix.Error when a board is larger than pad.)");

  // Both arguments go through symmetryFrom, so a plain int 0 to 7 works as well as a Symmetry. The
  // result comes back through symmetryObject. For example, composing TRANSPOSE (4) with
  // ROTATE_LEFT (5) gives FLIP_TOP_BOTTOM (1), as the docstring says.
  module.def(
      "compose",
      [](const py::object& a, const py::object& b) { return symmetryObject(mirrorix::compose(symmetryFrom(a), symmetryFrom(b))); },
      py::arg("a"), py::arg("b"),
      R"("a, then b": turning by compose(a, b) is turning by a and the result by b.
Not commutative: compose(TRANSPOSE, ROTATE_LEFT) is FLIP_TOP_BOTTOM.)");
  // inverse works on a single argument with the same conversions as compose.
  module.def(
      "inverse", [](const py::object& s) { return symmetryObject(mirrorix::inverse(symmetryFrom(s))); }, py::arg("s"),
      "The symmetry that undoes s: compose(s, inverse(s)) is IDENTITY.");
  // Registered with transformBoard above, which releases the interpreter lock only while the rows
  // are turned.
  module.def("transform_board", &transformBoard, py::arg("rows"), py::arg("symmetry"),
             R"(The rows of a board turned by symmetry, as the command line draws them (a list of str).

rows: the board's rows as a list of str, or one str of lines.
The board is read as the command line reads one (common indentation removed,
short rows padded with floor, floor rows at the top and bottom dropped); the
drawn rows all have the board's full width, in the letters # space . $ * @ +,
and a row of floor alone begins with '-'. Bytes that are no board letter are
read as floor. An empty list for a board without content.)");
  // Registered with transformMoves above. The whole move text is turned as one string, so counts
  // and brackets go through untouched.
  module.def("transform_moves", &transformMoves, py::arg("moves"), py::arg("symmetry"),
             R"(The moves that solve a board turned by symmetry, if moves solve it unturned.

Each move letter (l u r d, L U R D for pushes, and the letter sets awsz, ftgv,
jikm) becomes the letter of the turned direction; counts, brackets and every
other character stay.)");

  // Per the docstring, a board without exactly one player gives None rather than an error.
  module.def("identify", &identify, py::arg("rows"),
             R"(The identity of a board (a LevelIdentity), or None for a board without exactly
one player (none, two, or no board at all).

rows: the board's rows as a list of str, or one str of lines, read as
    transform_board() reads them (every board letter counts as the standard
    letter drawn for it).

exact_id and unique_id are 16 upper-case hex digits; int(id, 16) gives the
number. The ids are those mirrorix-id writes.)");
  // Per the docstring, stopped_at is counted from 0, and a board without exactly one player stops
  // at its first move.
  module.def("replay", &replay, py::arg("rows"), py::arg("moves"),
             R"(Plays the plain moves moves (a str, as Solution.moves holds them: no counts or
groups) from the board of rows (as identify() takes them); returns a Replay.

Upper and lower case alike: a letter walks, or pushes when a box is ahead. A
step into a wall or off the board, a push into a wall, off the board or into
another box, and any character other than lurdLURD stop the replay at that
move (stopped_at, counted from 0). solved: nothing stopped it and every box
stands on a goal; a board without boxes is solved by any replay that runs to
its end, a board without exactly one player never (its first move stops it).)");

  // The two column classes exist only to serve buffers: each exposes the memory of one
  // IdentityColumn through def_buffer. Their names begin with an underscore to mark them as
  // helpers rather than public names.
  py::class_<IdentityColumn<uint64_t>>(module, "_UInt64Column", py::buffer_protocol())
      .def_buffer(&IdentityColumn<uint64_t>::buffer);
  // A second instantiation of the same template for one-byte values. The orientations and
  // has_identity columns are one byte wide.
  py::class_<IdentityColumn<uint8_t>>(module, "_UInt8Column", py::buffer_protocol())
      .def_buffer(&IdentityColumn<uint8_t>::buffer);
  // The four properties each return a read-only memoryview over a column, one entry per level in
  // file order. Levels without an identity get zeros and has_identity 0, so every column has the
  // same length as __len__.
  py::class_<Identities>(module, "Identities",
                         "The identities of the levels of a file, as identities() gives them: one entry per "
                         "level, in file order, in four read-only memoryviews that numpy.asarray takes without "
                         "a copy. Levels without an identity are included, with zeros.")
      .def_property_readonly("unique_ids", &Identities::uniqueIds,
                             "The Unique-Ids as numbers (memoryview of uint64, format 'Q'); "
                             "format(id, '016X') gives the digits.")
      .def_property_readonly("exact_ids", &Identities::exactIds,
                             "The Exact-Ids as numbers (memoryview of uint64, format 'Q').")
      .def_property_readonly("orientations", &Identities::orientations,
                             "The orientations as symmetry numbers 0 to 7 (memoryview of uint8, format 'B').")
      .def_property_readonly("has_identity", &Identities::hasIdentity,
                             "1 where the level has an identity, 0 where its board has not exactly one player "
                             "(memoryview of uint8, format 'B').")
      .def("__len__", &Identities::levels, "The number of levels.")
      .def("__repr__", [](const Identities& ids) { return py::str("mirrorix.Identities(levels={})").format(ids.levels()); });
  // Shown as mirrorix.Identities, in line with the other public classes.
  module.attr("Identities").attr("__module__") = "mirrorix";

  // Registered last. identities reads data as levels() does, but makes a single object holding all
  // the columns instead of one record per level.
  module.def("identities", &identities, py::arg("data"),
             R"(The identities of every level of a file, as one Identities object.

data: as for levels().

Each attribute holds one entry per level of levels(data), in the same order,
levels without an identity included: unique_ids and exact_ids (uint64, format
'Q'), orientations and has_identity (uint8, format 'B'). A level whose board
has not exactly one player has has_identity 0 and zeros in the other three.
numpy.asarray(ids.unique_ids) is a uint64 array over the same memory. The ids
are those mirrorix-id writes; the work is done in C++ in one pass with the
interpreter lock released. Raises mirrorix.Error for a file that cannot be
read.)");
}
