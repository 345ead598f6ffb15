"""Bad options and files that cannot be read raise mirrorix.Error (a
ValueError) with the command line's message; other misuse raises TypeError."""

import os

import pytest

import mirrorix
from conftest import EXAMPLE, fatal_message

BAD_OPTIONS = [
    ("-9", "invalid parameter: -9"),
    ("-x", "invalid parameter: -x"),
    ("-Rle", "invalid parameter: -Rle"),
    ("-Sol", "invalid parameter: -Sol"),
    ("-", "invalid parameter: -"),
    ("-00", "invalid solution size: -00"),
    ("-12x", "invalid solution size: -12x"),
    ("levels.txt", "invalid parameter: levels.txt"),
    ("-caf\udce9", "invalid parameter: -caf\udce9"),
]


@pytest.mark.parametrize("option, message", BAD_OPTIONS)
def test_bad_option_gives_the_message_of_the_command_line(option, message):
    for args in (option, ["-5", option], f"-rle {option} -sol"):
        with pytest.raises(mirrorix.Error) as raised:
            mirrorix.rewrite(EXAMPLE.read_bytes(), args)
        assert str(raised.value) == message
        assert isinstance(raised.value, ValueError)


@pytest.mark.parametrize("option, message", [case for case in BAD_OPTIONS if case[0].startswith("-")])
def test_bad_option_messages_are_the_command_lines(option, message, command):
    status, _, stderr = command(option, EXAMPLE)
    assert status == 1
    assert fatal_message(stderr) == message


def unreadable_files(tmp_path):
    folder = tmp_path / "a folder"
    folder.mkdir()
    return [tmp_path / "missing.txt", folder, tmp_path / "caf\udce9 missing.txt"]


def test_unreadable_file_gives_the_message_of_the_command_line(tmp_path, command):
    for path in unreadable_files(tmp_path):
        status, out, stderr = command(path)
        assert (status, out) == (1, b"")
        expected = fatal_message(stderr)
        assert expected == f"can't open file:{path}"
        for form in (path, str(path)):
            for read in (mirrorix.rewrite, mirrorix.levels, mirrorix.boards):
                with pytest.raises(mirrorix.Error) as raised:
                    read(form)
                assert str(raised.value) == expected
                assert isinstance(raised.value.__cause__, OSError)


def test_level_text_given_as_str_is_named_by_its_first_line():
    text = EXAMPLE.read_text(encoding="latin-1")
    first = text.splitlines()[0]
    for read in (mirrorix.rewrite, mirrorix.levels, mirrorix.identities):
        with pytest.raises(mirrorix.Error) as raised:
            read(text)
        assert str(raised.value) == f"can't open file:{first}... (a str names a file: pass level text as bytes)"


@pytest.mark.skipif(os.geteuid() == 0, reason="root reads a file without read permission")
def test_file_without_read_permission(tmp_path):
    path = tmp_path / "locked.txt"
    path.write_bytes(EXAMPLE.read_bytes())
    path.chmod(0)
    with pytest.raises(mirrorix.Error, match="^can't open file:"):
        mirrorix.rewrite(path)


BAD_KEYWORDS = [
    (dict(symmetry=8), mirrorix.Error, "invalid symmetry: 8"),
    (dict(symmetry=-1), mirrorix.Error, "invalid symmetry: -1"),
    (dict(symmetry=2**70), mirrorix.Error, f"invalid symmetry: {2**70}"),
    (dict(boards="rle"), mirrorix.Error, "invalid boards: 'rle' (drawn, packed_dash or packed_underscore)"),
    (dict(solutions="SOL"), mirrorix.Error, "invalid solutions: 'SOL' (as_written, packed or packed_lower_case)"),
    (dict(width=-1), mirrorix.Error, "invalid width: -1"),
    (dict(symmetry="5"), TypeError, None),
    (dict(symmetry=5.0), TypeError, None),
    (dict(width=10.5), TypeError, None),
    (dict(boards=1), TypeError, None),
    (dict(args=b"-5"), TypeError, None),
    (dict(args=[5]), TypeError, None),
]


@pytest.mark.parametrize("keywords, error, message", BAD_KEYWORDS)
def test_bad_keywords(keywords, error, message):
    with pytest.raises(error) as raised:
        mirrorix.rewrite(EXAMPLE.read_bytes(), **keywords)
    if message is not None:
        assert str(raised.value) == message


@pytest.mark.parametrize("data", [None, 42, 3.5, ["#####"], object()])
def test_data_of_another_kind_is_a_type_error(data):
    for read in (mirrorix.rewrite, mirrorix.levels, mirrorix.boards):
        with pytest.raises(TypeError, match="bytes-like object, or a str or os.PathLike"):
            read(data)


def test_symmetry_out_of_range_everywhere():
    for call in (
        lambda: mirrorix.compose(0, 8),
        lambda: mirrorix.inverse(-1),
        lambda: mirrorix.transform_board(["#@$.#"], 9),
        lambda: mirrorix.transform_moves("lurd", 8),
        lambda: mirrorix.boards(b"", [0, 8]),
    ):
        with pytest.raises(mirrorix.Error, match="^invalid symmetry: "):
            call()


def test_a_board_too_large_for_memory_is_a_memory_error():
    """200,000 rows under a row of 200,000 walls ask for 40 billion cells."""
    wide = b"#" * 200_000 + b"\n"
    data = wide + b"#@$.#\n" * 199_999
    with pytest.raises(MemoryError):
        mirrorix.rewrite(data)
