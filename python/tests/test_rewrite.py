"""rewrite() gives the command line's bytes: on the golden cases, on the
corpus under a table of option sets, for every form of data and of options."""

import pytest

import mirrorix
from conftest import EXAMPLE, GOLDEN_CASES, fatal_message

# Option sets as the command line spells them; each covers another writer.
OPTION_SETS = [
    "",
    "-1",
    "-2",
    "-3",
    "-4",
    "-5",
    "-6",
    "-7",
    "-8",
    "-rle",
    "-7 -RLE -group",
    "-5 -rle -group -sol",
    "-3 -SOL -70",
    "-8 -SOL -10",
    "-6 -sol -group -20",
]


def golden_cases():
    """Every golden case with arguments (without any, the command line prints
    its usage text, in which the module has no part)."""
    return sorted(case.name for case in GOLDEN_CASES.iterdir() if (case / "args").is_file() and (case / "args").read_text().split())


@pytest.mark.parametrize("name", golden_cases())
def test_golden_case_read_as_the_command_line_reads_its_arguments(name, monkeypatch):
    """Each argument as the command line takes it: an option joins the options
    so far, a file is rewritten under them; the first error ends the run."""
    case = GOLDEN_CASES / name
    arguments = (case / "args").read_text(encoding="utf-8").split()
    monkeypatch.chdir(case)
    options, out, message = [], b"", None
    try:
        for argument in arguments:
            if argument.startswith("-"):
                mirrorix.rewrite(b"", options + [argument])  # a bad option fails here, as on the command line
                options.append(argument)
            else:
                out += mirrorix.rewrite(argument, options)
    except mirrorix.Error as error:
        message = str(error)
    assert out == (case / "expected.out").read_bytes()
    expected_error = case / "expected.err"
    assert message == (fatal_message(expected_error.read_text(encoding="utf-8")) if expected_error.exists() else None)


@pytest.mark.parametrize("options", OPTION_SETS)
def test_corpus_equals_the_command_line(options, corpus, command):
    for path in corpus:
        status, expected, _ = command(*options.split(), path)
        assert status == 0
        assert mirrorix.rewrite(path.read_bytes(), options) == expected, f"{path.name} under '{options}'"


# Keywords named after the Options fields, against the command line's spelling.
KEYWORDS = [
    ("-5", dict(symmetry=mirrorix.Symmetry.ROTATE_LEFT)),
    ("-7", dict(symmetry=7)),
    ("-8", dict(all_eight=True)),
    ("-rle", dict(boards="packed_dash")),
    ("-RLE", dict(boards="packed_underscore")),
    ("-SOL", dict(solutions="packed")),
    ("-sol", dict(solutions="packed_lower_case")),
    ("-rle -group", dict(boards="packed_dash", groups=True)),
    ("-30", dict(width=30)),
    ("-3 -rle -group -sol -40", dict(symmetry=3, boards="packed_dash", groups=True, solutions="packed_lower_case", width=40)),
    # Keywords come after args and set only their own field.
    ("-2 -sol", dict(args="-5 -sol", symmetry=2)),
    ("-8", dict(args="-8", symmetry=3)),
    ("-rle", dict(args="-rle -SOL", solutions="as_written")),
    ("-sol", dict(args="-sol -30", width=0)),
    ("", dict(args="-rle", boards="drawn")),
    ("-99999999999", dict(width=10**30)),
]


@pytest.mark.parametrize("args, keywords", KEYWORDS)
def test_keywords_set_the_fields_the_options_set(args, keywords):
    data = EXAMPLE.read_bytes()
    assert mirrorix.rewrite(data, **keywords) == mirrorix.rewrite(data, args)


def test_options_as_a_string_or_a_list_of_strings():
    data = EXAMPLE.read_bytes()
    as_text = mirrorix.rewrite(data, "  -5   -rle -sol ")
    assert as_text == mirrorix.rewrite(data, ["-5", "-rle", "-sol"])
    assert as_text == mirrorix.rewrite(data, ("-5", "-rle", "-sol"))
    assert as_text != mirrorix.rewrite(data)
    assert mirrorix.rewrite(data, []) == mirrorix.rewrite(data) == mirrorix.rewrite(data, "")


class PathLike:
    def __init__(self, path):
        self.path = path

    def __fspath__(self):
        return self.path


def test_every_form_of_data_gives_the_same_bytes():
    expected = mirrorix.rewrite(EXAMPLE.read_bytes(), "-6 -SOL")
    data = EXAMPLE.read_bytes()
    for form in (
        bytearray(data),
        memoryview(data),
        memoryview(b"xx" + data)[2:],
        str(EXAMPLE),
        EXAMPLE,
        PathLike(str(EXAMPLE)),
        PathLike(bytes(EXAMPLE)),
    ):
        assert mirrorix.rewrite(form, "-6 -SOL") == expected, repr(form)


def test_output_many_times_the_input_equals_the_command_line(command, tmp_path):
    """-8 writes each board eight times: the output outgrows its first guess."""
    path = tmp_path / "many.txt"
    path.write_bytes(b"".join(b"; %d\n#####\n#@$.#\n#####\n\n" % i for i in range(20000)))
    status, expected, _ = command("-8", path)
    assert status == 0 and len(expected) > 5 * path.stat().st_size
    assert mirrorix.rewrite(path, "-8") == expected
    assert mirrorix.rewrite(path.read_bytes(), "-8") == expected


def test_empty_and_boardless_text_is_copied():
    assert mirrorix.rewrite(b"") == b""
    assert mirrorix.rewrite(b"no level here\nbut \xff\x00 bytes\n", "-5") == b"no level here\r\nbut \xff\x00 bytes\r\n"
