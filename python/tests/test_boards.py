"""boards(): every board of a file turned, padded with floor and laid out as
one block of uint8 cells, equal to turning each board with transform_board."""

import pytest

import mirrorix
from conftest import BOXOBAN_FIXTURE, EXAMPLE, shared_file

np = pytest.importorskip("numpy")

ALL = list(mirrorix.Symmetry)


def expected_block(data, symmetries, height, width):
    """The block built board by board from transform_board, floor as a space."""
    levels = list(mirrorix.levels(data))
    block = np.full((len(symmetries), len(levels), height, width), ord(" "), np.uint8)
    for i, symmetry in enumerate(symmetries):
        for j, level in enumerate(levels):
            for k, row in enumerate(mirrorix.transform_board(level.rows, symmetry)):
                cells = row.replace("-", " ").encode("utf-8", "surrogateescape")
                block[i, j, k, : len(cells)] = np.frombuffer(cells, np.uint8)
    return block


def check_all_eight(data):
    block = np.asarray(mirrorix.boards(data, ALL))
    levels = list(mirrorix.levels(data))
    side = max([level.height for level in levels] + [level.width for level in levels] + [0])
    assert block.shape == (8, len(levels), side, side)
    np.testing.assert_array_equal(block, expected_block(data, ALL, side, side))
    assert set(np.unique(block).tobytes()) <= set(b"# .$*@+")


def test_corpus_under_all_eight_symmetries(corpus):
    for path in corpus:
        check_all_eight(path.read_bytes())


def test_example_under_all_eight_symmetries():
    check_all_eight(EXAMPLE.read_bytes())


# Boards the command line reads with more than cutting: other letters, floor
# characters, indentation and ragged rows; each must come out as
# transform_board draws it.
ODD_BOARDS = {
    "alternative letters": b"#HHHH\n#pbo#\n#WxB#\nwwwww\n",
    "floor row inside": b"#####\n#@$.#\n#---#\n#   #\n#####\n",
    "floor rows at the top and bottom": b"-----\n#####\n#@$.#\n#####\n_____\n",
    "tab indentation": b"\t#####\n  \t#@$.#\n\t#####\n",
    "dash indentation": b"--#####\n--#@$.#\n--#####\n",
    "underscore floor": b"######\n#_@$.#\n#____#\n######\n",
    "equals and caret": b"=#####\n=#@^$.#\n=######\n",
    "first row shorter than the indentation": b"#\n   #@$.#\n   #####\n",
    "ragged rows": b"  ###\n###@###\n#  $. #\n#######\n   #\n",
    "trailing floor": b"#####   \n#@$.#  \n#####\n",
    "lone CR line ends": b"#####\r#@$.#\r#####\r",
    "two-row board with a player": b"#@$.#\n#####\n",
    "boxes and goals only": b"#*#\n#+#\n#*#\n",
    "foreign bytes in a row": b"#####\n#@$.#\n#####\n\n#####\n#@x.#\n#####\n",
}


@pytest.mark.parametrize("name", sorted(ODD_BOARDS))
def test_odd_board_under_all_eight_symmetries(name):
    data = ODD_BOARDS[name]
    assert list(mirrorix.levels(data)), "the text holds a board"
    check_all_eight(data)


@pytest.mark.parametrize("name", sorted(ODD_BOARDS))
def test_odd_board_drawn_as_the_command_line_draws_it(name, command, tmp_path):
    """transform_board on a level's rows, which hold what the reader cut off,
    gives the rows the command line writes in their place."""
    path = tmp_path / "board.txt"
    path.write_bytes(ODD_BOARDS[name])
    for symmetry in ALL:
        status, out, _ = command(f"-{symmetry:d}", path)
        assert status == 0
        written = out.decode().split("\r\n")
        shift = 0  # lines the boards before took more than they stood on
        for level in mirrorix.levels(path):
            drawn = mirrorix.transform_board(level.rows, symmetry)
            line = level.first_line - 1 + shift
            assert written[line : line + len(drawn)] == drawn, f"-{symmetry:d}"
            shift += len(drawn) - (level.last_line - level.first_line + 1)


# Two boards, 3 x 5 and 4 x 2 (height x width).
TWO_BOARDS = b"#####\n#@$.#\n#####\n\n##\n#@\n#.\n##\n"

SHAPES = [
    (None, None, (2, 4, 5)),
    (0, None, (2, 4, 5)),
    (mirrorix.Symmetry.FLIP_LEFT_RIGHT, None, (2, 4, 5)),
    (5, None, (2, 5, 5)),
    ([0], None, (1, 2, 4, 5)),
    ([0, 1, 2, 3], None, (4, 2, 4, 5)),
    ([0, 4], None, (2, 2, 5, 5)),
    ((3, 6), None, (2, 2, 5, 5)),
    ([], None, (0, 2, 4, 5)),
    (np.int64(5), None, (2, 5, 5)),
    (np.array([0, 4]), None, (2, 2, 5, 5)),
    (None, (6, 7), (2, 6, 7)),
    ([0, 5], (5, 5), (2, 2, 5, 5)),
    (5, (5, 4), (2, 5, 4)),
]


@pytest.mark.parametrize("symmetries, pad, shape", SHAPES)
def test_shape_and_padding(symmetries, pad, shape):
    block = mirrorix.boards(TWO_BOARDS, symmetries, pad)
    assert block.shape == shape
    array = np.asarray(block)
    assert array.shape == shape and array.dtype == np.uint8
    turns = [0] if symmetries is None else [symmetries] if np.ndim(symmetries) == 0 else list(symmetries)
    expected = expected_block(TWO_BOARDS, turns, shape[-2], shape[-1])
    np.testing.assert_array_equal(array.reshape(expected.shape), expected)


@pytest.mark.parametrize(
    "symmetries, pad, line",
    [(None, (3, 5), 5), (None, (4, 4), 1), ([0, 5], (5, 4), 1), ([4], (4, 4), 1), (1, (0, 0), 1)],
)
def test_pad_smaller_than_a_board(symmetries, pad, line):
    with pytest.raises(mirrorix.Error) as raised:
        mirrorix.boards(TWO_BOARDS, symmetries, pad)
    assert str(raised.value) == f"pad ({pad[0]}, {pad[1]}) is smaller than the board on line {line}"


@pytest.mark.parametrize("pad", [(1,), (1, 2, 3), 5, "ab"])
def test_pad_is_two_numbers(pad):
    with pytest.raises(TypeError):
        mirrorix.boards(TWO_BOARDS, None, pad)


def test_boxoban_file_equals_a_plain_loader():
    files = [(BOXOBAN_FIXTURE, 20), (shared_file("boxoban-hard/002.txt"), 1000)]
    for path, count in [(path, count) for path, count in files if path]:
        data = path.read_bytes()
        lines = [line for line in data.split(b"\n") if line and not line.startswith(b";")]
        loaded = np.frombuffer(b"".join(lines), np.uint8).reshape(-1, 10, 10)
        np.testing.assert_array_equal(np.asarray(mirrorix.boards(data)), loaded)
        assert loaded.shape == (count, 10, 10), path


def test_the_block_is_shared_not_copied():
    block = mirrorix.boards(TWO_BOARDS, ALL)
    array = np.asarray(block)
    array[0, 0, 0, 0] = ord("X")
    assert block.tobytes()[0] == ord("X")
    assert np.asarray(block)[0, 0, 0, 0] == ord("X")
    view = memoryview(block)
    assert (view.shape, view.format, view.itemsize, view.readonly, view.c_contiguous) == (
        (8, 2, 5, 5), "B", 1, False, True)
    assert len(block) == 8 and block.nbytes == 8 * 2 * 5 * 5 == len(block.tobytes())
    assert repr(block) == "mirrorix.BoardArray(shape=(8, 2, 5, 5))"


def test_no_boards():
    for data in (b"", b"text only\n"):
        assert mirrorix.boards(data).shape == (0, 0, 0)
        assert np.asarray(mirrorix.boards(data, [1, 2])).shape == (2, 0, 0, 0)
        assert mirrorix.boards(data, pad=(10, 10)).shape == (0, 10, 10)
        assert bytes(memoryview(mirrorix.boards(data))) == b""


def test_every_form_of_data():
    expected = mirrorix.boards(EXAMPLE, 3).tobytes()
    data = EXAMPLE.read_bytes()
    for form in (data, bytearray(data), memoryview(data), str(EXAMPLE), np.frombuffer(data, np.uint8)):
        assert mirrorix.boards(form, 3).tobytes() == expected
