"""identify(), replay() and identities(): the level identities of the C++
library, equal to what mirrorix-id writes, and the columns numpy shares."""

import gc
import os
import subprocess
from pathlib import Path

import pytest

import mirrorix
from conftest import EXAMPLE
from mirrorix import Symmetry, compose, inverse

np = pytest.importorskip("numpy")

# The published worked example and its two ids.
WORKED_EXAMPLE = [
    "###########",
    "##### *. ##",
    "####  @# ##",
    "#  $.$#####",
    "#   #  $ .#",
    "##### $  .#",
    "###########",
]
WORKED_EXACT_ID = "4C58C6973860C790"
WORKED_UNIQUE_ID = "1674E2D1AC70B61C"

NO_PLAYER = ["#####", "# $.#", "#####"]
TWO_PLAYERS = ["######", "#@$.@#", "######"]


def test_worked_example():
    identity = mirrorix.identify(WORKED_EXAMPLE)
    assert isinstance(identity, mirrorix.LevelIdentity)
    assert (identity.exact_id, identity.unique_id) == (WORKED_EXACT_ID, WORKED_UNIQUE_ID)
    assert isinstance(identity.orientation, Symmetry)
    # One str of lines reads as the list does.
    assert mirrorix.identify("\n".join(WORKED_EXAMPLE) + "\n") == identity
    ids = mirrorix.identities(("Title: worked\n\n" + "\n".join(WORKED_EXAMPLE) + "\n").encode())
    assert len(ids) == 1
    assert format(ids.exact_ids[0], "016X") == WORKED_EXACT_ID
    assert format(ids.unique_ids[0], "016X") == WORKED_UNIQUE_ID
    assert (ids.orientations[0], ids.has_identity[0]) == (identity.orientation, 1)


@pytest.mark.parametrize("symmetry", list(Symmetry))
def test_a_turned_board_is_the_same_level(symmetry):
    """Every turn keeps the Unique-Id, and the turn the orientations name
    carries the board onto the turned one, start and all."""
    board = mirrorix.identify(WORKED_EXAMPLE)
    rows = mirrorix.transform_board(WORKED_EXAMPLE, symmetry)
    turned = mirrorix.identify(rows)
    assert turned.unique_id == board.unique_id
    assert turned.oriented_start == board.oriented_start
    carry = compose(board.orientation, inverse(turned.orientation))
    assert mirrorix.identify(mirrorix.transform_board(WORKED_EXAMPLE, carry)).exact_id == turned.exact_id


def test_the_player_in_his_room_keeps_the_unique_id():
    moved = [row.replace("@", " ") for row in WORKED_EXAMPLE]
    moved[2] = "####@  # ##"
    board, other = mirrorix.identify(WORKED_EXAMPLE), mirrorix.identify(moved)
    assert other.unique_id == board.unique_id
    assert other.exact_id != board.exact_id
    assert other.oriented_start != board.oriented_start


@pytest.mark.parametrize("rows", [NO_PLAYER, TWO_PLAYERS, [], "", ["####"]])
def test_no_identity_without_exactly_one_player(rows):
    assert mirrorix.identify(rows) is None


def test_levels_without_identity_hold_zeros():
    text = "\n\n".join("\n".join(board) for board in (NO_PLAYER, WORKED_EXAMPLE, TWO_PLAYERS)).encode() + b"\n"
    ids = mirrorix.identities(text)
    assert len(ids) == 3
    assert ids.has_identity.tolist() == [0, 1, 0]
    assert [ids.unique_ids[i] for i in (0, 2)] == [0, 0]
    assert [ids.exact_ids[i] for i in (0, 2)] == [0, 0]
    assert [ids.orientations[i] for i in (0, 2)] == [0, 0]
    assert ids.unique_ids[1] == int(WORKED_UNIQUE_ID, 16)


def test_columns_are_shared_with_numpy_not_copied():
    ids = mirrorix.identities(EXAMPLE)
    for name, code, dtype in [
        ("unique_ids", "Q", np.uint64),
        ("exact_ids", "Q", np.uint64),
        ("orientations", "B", np.uint8),
        ("has_identity", "B", np.uint8),
    ]:
        column = getattr(ids, name)
        view = memoryview(column)
        assert (view.format, view.itemsize, view.shape, view.readonly) == (code, np.dtype(dtype).itemsize, (3,), True)
        array = np.asarray(column)
        assert array.dtype == dtype and array.shape == (3,)
        # frombuffer never copies: an array that shares its memory is no copy either.
        assert np.shares_memory(array, np.frombuffer(column, dtype)), name
        assert getattr(ids, name) is column, "an attribute is one object, not a fresh copy per read"
    with pytest.raises(TypeError):
        ids.unique_ids[0] = 1


def test_an_array_keeps_its_column_alive():
    array = np.asarray(mirrorix.identities(EXAMPLE).unique_ids)
    gc.collect()
    expected = [int(mirrorix.identify(level.rows).unique_id, 16) for level in mirrorix.levels(EXAMPLE)]
    assert array.tolist() == expected


def test_every_form_of_data_and_no_levels():
    expected = mirrorix.identities(EXAMPLE).unique_ids.tolist()
    data = EXAMPLE.read_bytes()
    for form in (data, bytearray(data), memoryview(data), str(EXAMPLE), EXAMPLE):
        assert mirrorix.identities(form).unique_ids.tolist() == expected
    for empty in (b"", b"text only\n"):
        ids = mirrorix.identities(empty)
        assert len(ids) == 0 and np.asarray(ids.exact_ids).shape == (0,)
        assert repr(ids) == "mirrorix.Identities(levels=0)"
    with pytest.raises(mirrorix.Error, match="can't open file:"):
        mirrorix.identities(str(EXAMPLE) + ".missing")


def test_wrong_types():
    with pytest.raises(TypeError):
        mirrorix.identify([1, 2])
    with pytest.raises(TypeError):
        mirrorix.replay(NO_PLAYER, ["l"])
    with pytest.raises(TypeError):
        mirrorix.identities(12)


# ---------------------------------------------------------------------------
# replay()

BOX_ROW = ["#######", "#@ $ .#", "#######"]
REPLAYS = [
    # (rows, moves, (solved, moves, pushes, stopped_at))
    (BOX_ROW, "rRR", (True, 3, 2, None)),
    (BOX_ROW, "rrr", (True, 3, 2, None)),  # lower case pushes as well
    (BOX_ROW, "rR", (False, 2, 1, None)),
    (BOX_ROW, "", (False, 0, 0, None)),
    (BOX_ROW, "l", (False, 0, 0, 0)),  # into a wall
    (BOX_ROW, "rRRR", (False, 3, 2, 3)),  # a push into a wall
    (BOX_ROW, "rRx", (False, 2, 1, 2)),  # no move letter
    (["#######", "#@$$ .#", "#######"], "r", (False, 0, 0, 0)),  # a push into a box
    (["@ $."], "l", (False, 0, 0, 0)),  # off the board's edge
    (["@ $."], "rRR", (False, 2, 1, 2)),  # a push off the board's edge
    (["#####", "#@  #", "#####"], "rr", (True, 2, 0, None)),  # no boxes: solved by running to its end
    (NO_PLAYER, "r", (False, 0, 0, 0)),
    (NO_PLAYER, "", (False, 0, 0, None)),
]


@pytest.mark.parametrize("rows, moves, expected", REPLAYS)
def test_replay(rows, moves, expected):
    played = mirrorix.replay(rows, moves)
    assert isinstance(played, mirrorix.Replay)
    assert tuple(played) == expected
    assert (played.solved, played.moves, played.pushes, played.stopped_at) == expected


# ---------------------------------------------------------------------------
# Against the command line mirrorix-id, beside the built mirrorix.


@pytest.fixture(scope="session")
def identity_command():
    binary = os.environ.get("MIRRORIX_BINARY")
    command = Path(binary).with_name("mirrorix-id") if binary else None
    if command is None or not os.access(command, os.X_OK):
        pytest.skip("no built mirrorix-id beside MIRRORIX_BINARY")
    return command


def identity_table(command, path):
    """mirrorix-id's lines for `path` as dictionaries of its columns."""
    out = subprocess.run([command, path], capture_output=True, check=True).stdout.decode("utf-8", "surrogateescape")
    header, *lines = out.splitlines()
    names = header.split("\t")
    return [dict(zip(names, line.split("\t"))) for line in lines]


def test_corpus_identities_equal_the_command_line(corpus, identity_command):
    for path in corpus:
        table = identity_table(identity_command, path)
        levels = list(mirrorix.levels(path))
        ids = mirrorix.identities(path)
        assert len(table) == len(levels) == len(ids), path
        for i, (row, level) in enumerate(zip(table, levels)):
            where = f"{path.name}:{level.first_line}"
            assert int(row["line"]) == level.first_line, where
            identity = mirrorix.identify(level.rows)
            if not row["unique_id"]:
                assert identity is None and ids.has_identity[i] == 0, where
                continue
            assert (identity.exact_id, identity.unique_id) == (row["exact_id"], row["unique_id"]), where
            assert format(ids.exact_ids[i], "016X") == row["exact_id"], where
            assert format(ids.unique_ids[i], "016X") == row["unique_id"], where
            assert (ids.orientations[i], ids.has_identity[i]) == (identity.orientation, 1), where
            solved = sum(mirrorix.replay(level.rows, solution.moves).solved for solution in level.solutions)
            assert solved == int(row["solved"]), where


def test_corpus_solutions_solve_their_turned_boards(corpus):
    """The property the orientations promise: a level turned by s is the same
    level, and its solution turned by s solves it."""
    levels = [level for path in corpus if path.name != "microban.txt" for level in mirrorix.levels(path)]
    levels += [level for path in corpus if path.name == "microban.txt" for level in list(mirrorix.levels(path))[::7]]
    levels = [level for level in levels if level.solutions]
    assert len(levels) >= 6
    for level in levels:
        moves = level.solutions[0].moves
        assert mirrorix.replay(level.rows, moves).solved, level.title
        board = mirrorix.identify(level.rows)
        for symmetry in Symmetry:
            rows = mirrorix.transform_board(level.rows, symmetry)
            turned = mirrorix.identify(rows)
            assert turned.unique_id == board.unique_id, (level.title, symmetry)
            assert mirrorix.replay(rows, mirrorix.transform_moves(moves, symmetry)).solved, (level.title, symmetry)
            carry = compose(board.orientation, inverse(turned.orientation))
            carried = mirrorix.transform_board(level.rows, carry)
            assert mirrorix.replay(carried, mirrorix.transform_moves(moves, carry)).solved, (level.title, symmetry)
