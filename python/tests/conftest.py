"""Shared fixtures of the Python module's tests: the corpus of real level
collections, the golden cases, and the built mirrorix command to compare
with. Run them against an installed module (see tests/packaging/
check_python_module.sh, which CTest runs as python_module):

    ENV/bin/python -m pytest python/tests

MIRRORIX_BINARY names the command line to compare with; MIRRORIX_CORPUS_DIR
moves the corpus (default: ../shared/corpus beside the checkout). Tests that
need either are skipped without it.
"""

import os
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
EXAMPLE = ROOT / "examples" / "sample.txt"
GOLDEN_CASES = ROOT / "tests" / "e2e" / "cases"


def corpus_dir():
    return Path(os.environ.get("MIRRORIX_CORPUS_DIR") or ROOT.parent / "shared" / "corpus")


def corpus_files():
    """The corpus's collections, each Boxoban file but the first left out (they are alike)."""
    folder = corpus_dir()
    if not folder.is_dir():
        return []
    files = sorted(folder.glob("*.txt"))
    files += sorted(folder.glob("boxoban-hard/*.txt"))[:1]
    return files


@pytest.fixture(scope="session")
def corpus():
    files = corpus_files()
    if not files:
        pytest.skip(f"no corpus in {corpus_dir()} (set MIRRORIX_CORPUS_DIR)")
    return files


@pytest.fixture(scope="session")
def command():
    """A function running the built mirrorix: (status, stdout, stderr)."""
    binary = os.environ.get("MIRRORIX_BINARY")
    if not binary or not os.access(binary, os.X_OK):
        pytest.skip("MIRRORIX_BINARY names no built mirrorix command")

    def run(*args, cwd=None):
        done = subprocess.run([binary, *map(str, args)], capture_output=True, cwd=cwd, check=False)
        return done.returncode, done.stdout, done.stderr.decode("utf-8", "surrogateescape")

    return run


def fatal_message(stderr):
    """The command line's message after "Fatal Error: " on its last line, or None."""
    lines = stderr.splitlines()
    prefix = "Fatal Error: "
    if lines and lines[-1].startswith(prefix):
        return lines[-1][len(prefix):]
    return None
