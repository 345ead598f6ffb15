"""levels(): the C++ level range's fields as Python values, read lazily."""

import pytest

import mirrorix
from conftest import BOXOBAN_FIXTURE, EXAMPLE, FIXTURES, corpus_dir, shared_file

FIELDS_TEXT = (
    b"Title: Set\n"  # 1
    b"; a comment\n"  # 2
    b"\n"  # 3
    b"\t#####\n"  # 4
    b"\t#@$.#\n"  # 5
    b"\t#####\n"  # 6
    b"\n"  # 7
    b"Solution: rrrlulu\n"  # 8
    b"  RR\n"  # 9
    b"Solution (2): l\n"  # 10
    b"Title: Own\n"  # 11
)


def test_fields_of_a_level():
    (level,) = mirrorix.levels(FIELDS_TEXT)
    assert isinstance(level, mirrorix.Level)
    assert level.title == "Set"
    assert level.model_title == "Own"
    assert level.rows == ("        #####", "        #@$.#", "        #####")  # tabs expanded
    assert (level.width, level.height) == (5, 3)
    assert (level.first_line, level.last_line) == (4, 6)
    assert level.solutions == (("rrrluluRR", "rrrluluRR", 8), ("l", "l", 10))
    first = level.solutions[0]
    assert isinstance(first, mirrorix.Solution)
    assert (first.text, first.moves, first.first_line) == ("rrrluluRR", "rrrluluRR", 8)
    # A named tuple: by position as well.
    assert level[0] == "Set" and level[2] == level.rows and len(level) == 8


def test_packed_solutions_are_solutions():
    (level,) = mirrorix.levels(b"#####\n#@$.#\n#####\nSolution: 3r2(lu)R\n2(r\nl)R\n1999\n")
    assert level.solutions == (("3r2(lu)R2(rl)R", "rrrluluRrlrlR", 4),)


def test_known_levels_of_the_example():
    levels = list(mirrorix.levels(EXAMPLE))
    summary = [(l.title, l.width, l.height, l.first_line, l.last_line, [s.first_line for s in l.solutions]) for l in levels]
    assert summary == [
        ("xsokoban 1", 19, 11, 7, 17, [19]),
        ("gri 30", 11, 9, 24, 32, [35]),
        ("gri 50", 9, 12, 42, 53, [55]),
    ]


def lines_as_read(data):
    """The file's lines as the level reader reads them: any line end, tabs expanded."""
    return data.decode("utf-8", "surrogateescape").replace("\r\n", "\n").replace("\r", "\n").split("\n")


# (file, levels, solutions) as the fixtures' and the shared corpus's READMEs
# count them; a shared file is checked only when it is there.
CORPUS_COUNTS = [
    (FIXTURES / "own" / "titles-above.txt", 4, 3),
    (FIXTURES / "own" / "titles-below-crlf.txt", 3, 4),
    (BOXOBAN_FIXTURE, 20, 0),
    (corpus_dir() / "microban.txt", 290, 290),
    (corpus_dir() / "microban-wrapped.txt", 290, 290),
    (corpus_dir() / "mixed.txt", 41, 38),
    (corpus_dir() / "boxoban-hard" / "000.txt", 1000, 0),
    (corpus_dir() / "boxoban-hard" / "003.txt", 332, 0),
]


@pytest.mark.parametrize(
    "path, level_count, solution_count", [counts for counts in CORPUS_COUNTS if counts[0].is_file()]
)
def test_corpus_levels_stand_on_the_lines_they_name(path, level_count, solution_count):
    data = path.read_bytes()
    lines = [line.expandtabs(8) for line in lines_as_read(data)]
    levels = list(mirrorix.levels(data))
    assert len(levels) == level_count
    assert sum(len(level.solutions) for level in levels) == solution_count
    previous_end = 0
    for level in levels:
        assert previous_end < level.first_line <= level.last_line
        assert level.rows == tuple(lines[level.first_line - 1 : level.last_line])
        assert 0 < level.height <= len(level.rows) and level.width > 0
        for solution in level.solutions:
            assert solution.first_line > level.last_line
            first_moves = lines[solution.first_line - 1].split(":")[-1].strip()
            assert solution.text.startswith(first_moves) and first_moves
            assert set(solution.moves) <= set("lurdLURD")
        previous_end = max([level.last_line] + [s.first_line for s in level.solutions])


def test_corpus_titles():
    own = [level.title for level in mirrorix.levels(FIXTURES / "own" / "titles-below-crlf.txt")]
    assert own == ["up", "two solutions", "push up into the corner"]
    if microban_file := shared_file("microban.txt"):
        microban = [level.title for level in mirrorix.levels(microban_file)]
        assert microban[:2] == ["microban 1", "microban 2"] and len(microban) == 290
    for path, count in [(BOXOBAN_FIXTURE, 20), (shared_file("boxoban-hard/001.txt"), 1000)]:
        if path:
            boxoban = list(mirrorix.levels(path))
            assert [level.title for level in boxoban] == [str(i) for i in range(count)]
            assert {(level.width, level.height) for level in boxoban} == {(10, 10)}


def test_rows_and_line_numbers_match_what_the_command_line_draws(command):
    """Under -0 the command line draws each board of these files (whose
    solutions stand on one line each, so no line is absorbed) on the lines it
    stood on, as transform_board draws the level's rows."""
    shared = [shared_file("microban.txt"), shared_file("boxoban-hard/000.txt")]
    for path in [FIXTURES / "own" / "titles-below-crlf.txt", BOXOBAN_FIXTURE] + [path for path in shared if path]:
        status, out, _ = command("-0", path)
        assert status == 0
        written = out.decode("utf-8", "surrogateescape").split("\r\n")
        for level in mirrorix.levels(path):
            drawn = written[level.first_line - 1 : level.last_line]
            assert drawn == mirrorix.transform_board(level.rows, 0), f"{path.name}: {level.title}"


def test_no_byte_is_lost_in_texts():
    data = b"Title: caf\xe9 \xff\n\n#####\n#@$.#\n#####\n"
    (level,) = mirrorix.levels(data)
    assert level.title == "caf\udce9 \udcff"
    assert level.title.encode("utf-8", "surrogateescape") == b"caf\xe9 \xff"
    (level,) = mirrorix.levels("Title: \u00e9t\u00e9\n#@$.#\n".encode())
    assert level.title == "\u00e9t\u00e9"


def test_iterator_reads_one_level_per_step_and_stays_ended():
    data = b"".join(b"; %d\n#####\n#@$.#\n#####\n\n" % i for i in range(3))
    iterator = mirrorix.levels(data)
    assert isinstance(iterator, mirrorix.LevelIterator)
    assert iter(iterator) is iterator
    assert [next(iterator).title for _ in range(3)] == ["0", "1", "2"]
    for _ in range(2):
        with pytest.raises(StopIteration):
            next(iterator)
    assert list(mirrorix.levels(b"")) == [] == list(mirrorix.levels(b"just text\n"))


def test_iterator_holds_its_text():
    """A bytes object is kept alive by the iterator; any other buffer is copied
    at the call, so that changing it later does not reach the levels."""
    data = bytearray(b"; 0\n#####\n#@$.#\n#####\n")
    iterator = mirrorix.levels(data)
    data[4:9] = b"ABCDE"
    assert next(iterator).rows[0] == "#####"
    iterator = mirrorix.levels(bytes(b"; 1\n#####\n#@$.#\n#####\n"))  # the only reference
    assert next(iterator).title == "1"


def test_levels_outlive_the_iterator():
    records = list(mirrorix.levels(EXAMPLE.read_bytes()))
    assert records[0].rows[0] == "    #####" and records[2].title == "gri 50"
