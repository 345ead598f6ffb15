"""The README's examples of the module run as the README says: the first
beside a Boxoban file and a copy of examples/sample.txt, the second beside
the copy alone (so it runs on a fresh clone too)."""

import contextlib
import io
import re
import shutil

import pytest

import mirrorix
from conftest import BOXOBAN_FIXTURE, EXAMPLE, ROOT, shared_file

pytest.importorskip("numpy")


def readme_examples():
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    section = readme.split("\n## From Python\n", 1)[1].split("\n## ", 1)[0]
    return re.findall(r"```python\n(.*?)```", section, re.S)


def run_example(code, folder, monkeypatch):
    """What the example prints, run in `folder`, as lines."""
    monkeypatch.chdir(folder)
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        exec(compile(code, "README.md", "exec"), {})
    return printed.getvalue().splitlines()


def test_two_examples():
    assert len(readme_examples()) == 2


def test_boards_and_rewrite_example(tmp_path, monkeypatch):
    # The shared Boxoban file the example names, or the fixture's first 20 of its levels.
    boxoban = shared_file("boxoban-hard/000.txt")
    (tmp_path / "boxoban-hard").mkdir()
    shutil.copy(boxoban or BOXOBAN_FIXTURE, tmp_path / "boxoban-hard" / "000.txt")
    shutil.copy(EXAMPLE, tmp_path / "sample.txt")
    lines = run_example(readme_examples()[0], tmp_path, monkeypatch)
    assert lines[0].startswith(f"(8, {1000 if boxoban else 20}, 10, 10) ")
    assert (tmp_path / "sample-left.txt").read_bytes() == mirrorix.rewrite(EXAMPLE, "-5")
    assert lines[1:] == [
        f"{level.title} {level.width} x {level.height} {level.solutions[0].moves[:12]}"
        for level in mirrorix.levels(mirrorix.rewrite(EXAMPLE, "-5"))
    ]
    assert len(lines) == 4


def test_training_and_test_example(tmp_path, monkeypatch):
    """The turned copies of the training levels leave the test file; the one
    new level stays, with its title and its board."""
    shutil.copy(EXAMPLE, tmp_path / "sample.txt")
    lines = run_example(readme_examples()[1], tmp_path, monkeypatch)
    assert lines == ["test.txt: 3 of 4 levels occur in the training files"]
    test_levels = list(mirrorix.levels(tmp_path / "test.txt"))
    assert len(test_levels) == 4
    (unseen,) = mirrorix.levels(tmp_path / "test-unseen.txt")
    assert unseen.title == "new"
    assert mirrorix.identify(unseen.rows) == mirrorix.identify(test_levels[-1].rows)
    training = {mirrorix.identify(level.rows).unique_id for level in mirrorix.levels(EXAMPLE)}
    assert mirrorix.identify(unseen.rows).unique_id not in training
