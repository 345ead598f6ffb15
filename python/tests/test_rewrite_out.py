"""rewrite(..., out=...) streams the output into a file: the same bytes as the
returned form in every kind of file, the count written returned, the input
file refused as output as the command line refuses it, write failures
reported with the command line's wording."""

import errno
import io
import os
import subprocess

import pytest

import mirrorix
from conftest import EXAMPLE, fatal_message

OPTIONS = "-5 -rle -sol -10"


class PathLike:
    def __init__(self, path):
        self.path = path

    def __fspath__(self):
        return self.path


class WriteOnly:
    """A file-like object with write() alone, taking at most 7 bytes a call
    as a raw file may."""

    def __init__(self):
        self.parts = []

    def write(self, view):
        part = bytes(view[:7])
        self.parts.append(part)
        return len(part)


def named(tmp_path, kind):
    path = tmp_path / "out.txt"
    return path, {"str": str(path), "Path": path, "PathLike": PathLike(bytes(path)), "bytes": bytes(path)}[kind]


@pytest.mark.parametrize("kind", ["str", "Path", "PathLike", "bytes"])
@pytest.mark.parametrize("data_form", ["name", "bytes"])
def test_named_output_file_holds_the_returned_bytes(tmp_path, kind, data_form):
    expected = mirrorix.rewrite(EXAMPLE, OPTIONS)
    path, out = named(tmp_path, kind)
    path.write_bytes(b"old content longer than nothing" * 1000)  # emptied first
    data = EXAMPLE if data_form == "name" else EXAMPLE.read_bytes()
    assert mirrorix.rewrite(data, OPTIONS, out=out) == len(expected)
    assert path.read_bytes() == expected


def test_binary_file_objects_are_written_from_their_position(tmp_path):
    """Buffered bytes go first, the output follows, and the object's own
    position is where the output ended, so writing on appends after it."""
    expected = mirrorix.rewrite(EXAMPLE, OPTIONS)
    for buffering in (-1, 0):
        path = tmp_path / f"buffered-{buffering}.txt"
        with open(path, "wb", buffering=buffering) as file:
            file.write(b"before\n")
            assert mirrorix.rewrite(EXAMPLE, OPTIONS, out=file) == len(expected)
            assert file.tell() == len(b"before\n") + len(expected)
            file.write(b"after\n")
        assert path.read_bytes() == b"before\n" + expected + b"after\n"
    memory = io.BytesIO()
    memory.write(b"before\n")
    assert mirrorix.rewrite(EXAMPLE.read_bytes(), OPTIONS, out=memory) == len(expected)
    assert memory.getvalue() == b"before\n" + expected
    short = WriteOnly()
    assert mirrorix.rewrite(EXAMPLE, OPTIONS, out=short) == len(expected)
    assert b"".join(short.parts) == expected and max(map(len, short.parts)) == 7


def test_a_pipe_receives_the_output(tmp_path):
    """A pipe cannot seek: its file object is written all the same."""
    expected = mirrorix.rewrite(EXAMPLE, "-8")
    reader, writer = os.pipe()
    copy = tmp_path / "copy.txt"
    with open(copy, "wb") as copy_file:
        # More than a pipe holds: the reader runs meanwhile.
        child = subprocess.Popen(["cat"], stdin=reader, stdout=copy_file)
    os.close(reader)
    with open(writer, "wb") as file:
        assert mirrorix.rewrite(EXAMPLE.read_bytes() * 20, "-8", out=file) == 20 * len(expected)
    assert child.wait() == 0
    assert copy.read_bytes() == expected * 20


def test_output_larger_than_memory_chunks_equals_the_returned_form(tmp_path):
    path = tmp_path / "many.txt"
    path.write_bytes(b"".join(b"; %d\n#####\n#@$.#\n#####\n\n" % i for i in range(20000)))
    out = tmp_path / "out.txt"
    expected = mirrorix.rewrite(path, "-8")
    assert mirrorix.rewrite(path, "-8", out=out) == len(expected) and out.read_bytes() == expected


def test_input_file_as_output_is_refused_as_the_command_line_refuses_it(tmp_path, command):
    path = tmp_path / "levels.txt"
    text = EXAMPLE.read_bytes()
    path.write_bytes(text)
    with open(path, "ab") as appended:
        done = subprocess.run([os.environ["MIRRORIX_BINARY"], str(path)], stdout=appended, stderr=subprocess.PIPE,
                              check=False)
    expected_message = fatal_message(done.stderr.decode())
    assert done.returncode == 1 and expected_message == f"input file is output file:{path}"
    assert path.read_bytes() == text
    link = tmp_path / "link.txt"
    os.link(path, link)
    for out in (str(path), path, link):
        with pytest.raises(mirrorix.Error) as raised:
            mirrorix.rewrite(str(path), out=out)
        assert str(raised.value) == expected_message
    with open(path, "ab") as file, pytest.raises(mirrorix.Error, match="^input file is output file:"):
        mirrorix.rewrite(path, out=file)
    assert path.read_bytes() == text


def test_failures_name_the_file(tmp_path):
    with pytest.raises(mirrorix.Error) as raised:
        mirrorix.rewrite(EXAMPLE, out=tmp_path)
    assert str(raised.value) == f"can't write to file:{tmp_path}"
    assert isinstance(raised.value.__cause__, OSError)
    if os.path.exists("/dev/full"):
        with pytest.raises(mirrorix.Error) as raised:
            mirrorix.rewrite(EXAMPLE, out="/dev/full")
        assert str(raised.value) == "can't write to file:/dev/full"
        assert raised.value.__cause__.errno == errno.ENOSPC
    # A missing input is reported before the output is made.
    out = tmp_path / "never.txt"
    with pytest.raises(mirrorix.Error, match="^can't open file:"):
        mirrorix.rewrite(tmp_path / "missing.txt", out=out)
    assert not out.exists()


def test_wrong_outputs_raise_type_errors_and_write_errors_pass_through(tmp_path):
    with open(tmp_path / "text.txt", "w", encoding="utf-8") as text_file, pytest.raises(TypeError, match="text file"):
        mirrorix.rewrite(EXAMPLE, out=text_file)
    for wrong in (3.5, bytearray(), [str(tmp_path / "list.txt")]):
        with pytest.raises(TypeError, match="^out is"):
            mirrorix.rewrite(EXAMPLE, out=wrong)

    class Failing:
        def write(self, view):
            raise RuntimeError("disk on fire")

    with pytest.raises(RuntimeError, match="disk on fire"):
        mirrorix.rewrite(EXAMPLE, out=Failing())
    with pytest.raises(mirrorix.Error, match="invalid parameter: -9"):
        mirrorix.rewrite(EXAMPLE, "-9", out=tmp_path / "unused.txt")
    assert not (tmp_path / "unused.txt").exists()
