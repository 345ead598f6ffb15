"""Symmetry, compose, inverse, transform_board and transform_moves."""

import enum

import pytest

import mirrorix
from conftest import ROOT
from mirrorix import Symmetry


def symmetry_table():
    """tests/data/symmetries.tsv, the table the C++, Python and npm tests share:
    (number, name, what l u r d become, compose(number, b) for b = 0..7)."""
    rows = []
    for line in (ROOT / "tests" / "data" / "symmetries.tsv").read_text().splitlines():
        if line and not line.startswith("#"):
            number, name, lurd, *then = line.split("\t")
            rows.append((int(number), name, lurd, [int(b) for b in then]))
    return rows


SYMMETRY_TABLE = symmetry_table()

NAMES = [
    ("IDENTITY", 0),
    ("FLIP_TOP_BOTTOM", 1),
    ("FLIP_LEFT_RIGHT", 2),
    ("ROTATE_180", 3),
    ("TRANSPOSE", 4),
    ("ROTATE_LEFT", 5),
    ("ROTATE_RIGHT", 6),
    ("ANTI_TRANSPOSE", 7),
]


def test_symmetry_is_an_int_enum_valued_by_option_numbers():
    assert issubclass(Symmetry, enum.IntEnum)
    assert [(s.name, s.value) for s in Symmetry] == NAMES
    assert Symmetry(5) is Symmetry.ROTATE_LEFT and Symmetry.ROTATE_LEFT == 5
    assert Symmetry.__module__ == "mirrorix"


# The board #@$ / # . / ### under each option (the README's table of
# transformations).
BOARD = ["#@$", "# .", "###"]
TURNED = [
    (Symmetry.IDENTITY, ["#@$", "# .", "###"]),
    (Symmetry.FLIP_TOP_BOTTOM, ["###", "# .", "#@$"]),
    (Symmetry.FLIP_LEFT_RIGHT, ["$@#", ". #", "###"]),
    (Symmetry.ROTATE_180, ["###", ". #", "$@#"]),
    (Symmetry.TRANSPOSE, ["###", "@ #", "$.#"]),
    (Symmetry.ROTATE_LEFT, ["$.#", "@ #", "###"]),
    (Symmetry.ROTATE_RIGHT, ["###", "# @", "#.$"]),
    (Symmetry.ANTI_TRANSPOSE, ["#.$", "# @", "###"]),
]


@pytest.mark.parametrize("symmetry, board", TURNED)
def test_board_turned(symmetry, board):
    assert mirrorix.transform_board(BOARD, symmetry) == board
    assert mirrorix.transform_board(BOARD, int(symmetry)) == board
    assert mirrorix.transform_board("\n".join(BOARD), symmetry) == board


@pytest.mark.parametrize("number, name, moves, then", SYMMETRY_TABLE)
def test_moves_turned_and_composed_as_the_shared_table_says(number, name, moves, then):
    symmetry = Symmetry(number)
    assert symmetry.name.replace("_", "").lower() == name.lower()
    assert mirrorix.transform_moves("lurd", symmetry) == moves
    assert mirrorix.transform_moves("LURD", symmetry) == moves.upper()
    assert [mirrorix.compose(symmetry, b) for b in Symmetry] == then


def test_the_shared_table_has_every_symmetry():
    assert [row[0] for row in SYMMETRY_TABLE] == list(range(8))


def test_transform_moves_turns_letters_only():
    assert mirrorix.transform_moves("luRD3(lu)", Symmetry.ROTATE_LEFT) == "dlUR3(dl)"
    assert mirrorix.transform_moves("", Symmetry.TRANSPOSE) == ""
    assert mirrorix.transform_moves("x l\u00e9", Symmetry.FLIP_LEFT_RIGHT) == "x r\u00e9"


def test_transform_board_reads_rows_as_the_command_line_does():
    assert mirrorix.transform_board(["  ###", "  #@#  ", "  #$###", "  #. #"], 0) == ["###  ", "#@#  ", "#$###", "#. # "]
    assert mirrorix.transform_board(["#H#", "#p#", "-b-", "#o#"], 0) == ["###", "#@#", " $ ", "#.#"]
    assert mirrorix.transform_board([], 3) == []
    assert mirrorix.transform_board(("#####", "#@$.#", "#####"), Symmetry.ROTATE_RIGHT) == ["###", "#@#", "#$#", "#.#", "###"]


ASYMMETRIC = ["####", "#@ #", "#$.###", "#    #", "######"]


@pytest.mark.parametrize("a", list(Symmetry))
def test_compose_is_one_turn_then_the_other(a):
    for b in Symmetry:
        composed = mirrorix.compose(a, b)
        assert isinstance(composed, Symmetry)
        once = mirrorix.transform_board(ASYMMETRIC, composed)
        assert once == mirrorix.transform_board(mirrorix.transform_board(ASYMMETRIC, a), b), (a, b)


@pytest.mark.parametrize("s", list(Symmetry))
def test_inverse_undoes(s):
    inverse = mirrorix.inverse(s)
    assert isinstance(inverse, Symmetry)
    assert mirrorix.compose(s, inverse) is Symmetry.IDENTITY
    assert mirrorix.transform_board(mirrorix.transform_board(ASYMMETRIC, s), inverse) == mirrorix.transform_board(ASYMMETRIC, 0)


def test_compose_is_not_commutative():
    assert mirrorix.compose(Symmetry.TRANSPOSE, Symmetry.ROTATE_LEFT) is Symmetry.FLIP_TOP_BOTTOM
    assert mirrorix.compose(Symmetry.ROTATE_LEFT, Symmetry.TRANSPOSE) is Symmetry.FLIP_LEFT_RIGHT
    assert mirrorix.inverse(5) is Symmetry.ROTATE_RIGHT and mirrorix.inverse(3) is Symmetry.ROTATE_180
