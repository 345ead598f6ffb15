"""Shared fixtures of the Python module's tests: the level files (the
project's own fixtures in tests/corpus, and the real collections of the shared
corpus when it is there), the golden cases, and the built mirrorix command to
compare with. Run them against an installed module (see tests/packaging/
check_python_module.sh, which CTest runs as python_module):

    ENV/bin/python -m pytest python/tests

MIRRORIX_BINARY names the command line to compare with; MIRRORIX_CORPUS_DIR
moves the shared corpus (default: ../shared/corpus beside the checkout). The
corpus tests run on the fixtures without it; tests that need the command are
skipped without it.
"""

import os
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
EXAMPLE = ROOT / "examples" / "sample.txt"
GOLDEN_CASES = ROOT / "tests" / "e2e" / "cases"
FIXTURES = ROOT / "tests" / "corpus"
BOXOBAN_FIXTURE = FIXTURES / "boxoban" / "hard-000-first-20.txt"


def corpus_dir():
    return Path(os.environ.get("MIRRORIX_CORPUS_DIR") or ROOT.parent / "shared" / "corpus")


def shared_file(name):
    """The shared corpus's file `name`, or None when it is not there."""
    path = corpus_dir() / name
    return path if path.is_file() else None


def corpus_files():
    """The fixtures, then the shared corpus's collections when it is there,
    each Boxoban file but the first left out (they are alike)."""
    files = sorted(FIXTURES.rglob("*.txt"))
    folder = corpus_dir()
    if folder.is_dir():
        files += sorted(folder.glob("*.txt"))
        files += sorted(folder.glob("boxoban-hard/*.txt"))[:1]
    return files


@pytest.fixture(scope="session")
def corpus():
    return corpus_files()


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
