"""The README's example of the module runs as the README says: beside a
Boxoban file and a copy of examples/sample.txt."""

import contextlib
import io
import re
import shutil

import pytest

import mirrorix
from conftest import EXAMPLE, ROOT, corpus_dir

pytest.importorskip("numpy")


def readme_example():
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    section = readme.split("\n## From Python\n", 1)[1].split("\n## ", 1)[0]
    (code,) = re.findall(r"```python\n(.*?)```", section, re.S)
    return code


def test_readme_example_runs(corpus, tmp_path, monkeypatch):
    (tmp_path / "boxoban-hard").mkdir()
    shutil.copy(corpus_dir() / "boxoban-hard" / "000.txt", tmp_path / "boxoban-hard" / "000.txt")
    shutil.copy(EXAMPLE, tmp_path / "sample.txt")
    monkeypatch.chdir(tmp_path)
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        exec(compile(readme_example(), "README.md", "exec"), {})
    lines = printed.getvalue().splitlines()
    assert lines[0].startswith("(8, 1000, 10, 10) ")
    assert (tmp_path / "sample-left.txt").read_bytes() == mirrorix.rewrite(EXAMPLE, "-5")
    assert lines[1:] == [
        f"{level.title} {level.width} x {level.height} {level.solutions[0].moves[:12]}"
        for level in mirrorix.levels(mirrorix.rewrite(EXAMPLE, "-5"))
    ]
    assert len(lines) == 4
