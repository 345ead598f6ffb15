#!/usr/bin/env python3
"""Speed of the Python module against what Python users write by hand and
against the command line. Prints figures; it is no test.

    ENV/bin/python bench/python_bench.py [--runs N] [--mirrorix PATH] [--identities | --rewrite]

ENV is a virtual environment with the module installed (README, "From
Python"); numpy is needed for the loader it is compared with. Under
build/bench-data/ it makes (once):
  boxoban-50mb.txt   the corpus's boxoban-hard files repeated to at least 50 MB
  collection.txt     the corpus's files repeated to at least 64 MB (the file
                     bench/throughput.sh makes)
and prints, best and median of N runs (default 5), alternating the contenders:
  - boards() over the Boxoban file in MB/s, unturned and under all eight
    symmetries, and the ratio to a vectorised numpy loader (bytes split,
    numpy.frombuffer; it only handles boards that are all 10 x 10);
  - levels() over the same file in levels per second;
  - rewrite() of the 64 MB collection (from its name, and from bytes already
    in memory) against the command line on the same file with its output to
    /dev/null, as the ratio of their times; then rewrite(..., out=NAME) (from
    the file's name and from bytes) against the command line writing to a
    file (build/bench-data/out-*.txt, emptied each run, as a shell's >
    does). The interpreter is running before the clock starts; the command
    line's own start is in its time;
  - identities() over boxoban-100k.txt (the corpus's boxoban-hard files
    repeated to at least 100,000 levels, made once too) in levels per
    second, from the file's name and from bytes in memory, beside identify()
    called on each level of levels() and beside mirrorix-id on the same file
    (its table to /dev/null, its start in its time). With --identities only
    this part runs; with --rewrite only the rewrite part.
The command line is --mirrorix PATH (mirrorix-id is taken from beside it),
else the Release build of bench/throughput.sh (build/bench), which is made
when missing.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

import numpy as np

import mirrorix

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT.parent / "shared" / "corpus"
DATA = ROOT / "build" / "bench-data"


def repeated(target, sources, minimum):
    """`target`: the bytes of `sources` one after the other, as often as it
    takes to reach `minimum` bytes."""
    if target.exists() and target.stat().st_size >= minimum:
        return target
    if not sources:
        sys.exit(f"no corpus at {CORPUS}")
    cycle = b"".join(source.read_bytes() for source in sources)
    target.parent.mkdir(parents=True, exist_ok=True)
    partial = target.with_suffix(".tmp")
    partial.write_bytes(cycle * -(-minimum // len(cycle)))
    partial.replace(target)
    return target


def command_line(path):
    if path:
        return path
    build = ROOT / "build" / "bench"
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DMIRRORIX_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "mirrorix", "mirrorix-id"], check=True,
                   stdout=subprocess.DEVNULL)
    return build / "src" / "app" / "mirrorix"


def numpy_loader(data):
    """A careful vectorised Boxoban loader: the board rows found by splitting
    the bytes, joined, and read by numpy as 10 x 10 boards."""
    rows = [line for line in data.split(b"\n") if line[:1] == b"#"]
    return np.frombuffer(b"".join(rows), dtype=np.uint8).reshape(-1, 10, 10)


def count_levels(data):
    count = 0
    for _ in mirrorix.levels(data):
        count += 1
    return count


def boxoban_levels(minimum):
    """build/bench-data/boxoban-100k.txt: the corpus's boxoban-hard files one
    after the other, as often as it takes to hold `minimum` levels."""
    target = DATA / "boxoban-100k.txt"
    if not target.exists():
        sources = sorted((CORPUS / "boxoban-hard").glob("*.txt"))
        if not sources:
            sys.exit(f"no corpus at {CORPUS}")
        cycle = b"".join(source.read_bytes() for source in sources)
        per_cycle = sum(1 for _ in mirrorix.levels(cycle))
        target.parent.mkdir(parents=True, exist_ok=True)
        partial = target.with_suffix(".tmp")
        partial.write_bytes(cycle * -(-minimum // per_cycle))
        partial.replace(target)
    return target


def identify_each(data):
    return [mirrorix.identify(level.rows) for level in mirrorix.levels(data)]


def identities_part(binary, runs):
    path = boxoban_levels(100_000)
    data = path.read_bytes()
    ids = mirrorix.identities(data)
    count = len(ids)
    assert np.asarray(ids.has_identity).all(), "a Boxoban level without an identity"
    identity_command = Path(binary).with_name("mirrorix-id")
    table = subprocess.run([identity_command, path], capture_output=True, check=True).stdout.splitlines()[1:]
    assert [line.split(b"\t")[4].decode() for line in table[:1000]] == [
        format(v, "016X") for v in ids.unique_ids[:1000]], "identities() and mirrorix-id disagree"
    print(f"\nidentities of {path.name}, {len(data) / 1e6:.1f} MB, {count:,} levels")
    with open(os.devnull, "wb") as null:
        times = race({
            "command": lambda: subprocess.run([identity_command, path], stdout=null, check=True),
            "path": lambda: mirrorix.identities(path),
            "bytes": lambda: mirrorix.identities(data),
            "each": lambda: identify_each(data),
        }, runs)
    line("mirrorix-id, table to /dev/null", times["command"], count=count)
    line("identities(file name)", times["path"], count=count, against=times["command"])
    line("identities(bytes)", times["bytes"], count=count, against=times["command"])
    line("identify() on each of levels()", times["each"], count=count, against=times["command"])
    print("  (x: times faster than mirrorix-id; below 1 is slower)")


def timed(call):
    start = time.perf_counter()
    result = call()
    return time.perf_counter() - start, result


def race(contenders, runs):
    """Runs each contender `runs` times, alternating; its times, best first."""
    times = {name: [] for name in contenders}
    for _ in range(runs):
        for name, call in contenders.items():
            elapsed, result = timed(call)
            del result
            times[name].append(elapsed)
    return {name: sorted(values) for name, values in times.items()}


def line(label, seconds, size=None, count=None, against=None):
    best, median = seconds[0], statistics.median(seconds)
    text = f"  {label:<34} best {best * 1000:8.1f} ms  median {median * 1000:8.1f} ms"
    if size is not None:
        text += f"  {size / 1e6 / best:7.1f} MB/s"
    if count is not None:
        text += f"  {count / best:10,.0f} levels/s"
    if against is not None:
        text += f"  x{against[0] / best:5.2f} (median x{statistics.median(against) / median:5.2f})"
    print(text)


def rewrite_part(binary, collection_path, runs):
    collection = collection_path.read_bytes()
    size = len(collection)
    with open(os.devnull, "wb") as null:
        assert mirrorix.rewrite(collection_path) == subprocess.run(
            [binary, collection_path], capture_output=True, check=True).stdout, "rewrite() and the command line disagree"
        for args in ("", "-7 -rle -sol"):
            print(f"\nrewrite of {collection_path.name}, {size / 1e6:.1f} MB, options '{args}'")
            times = race({
                "command": lambda: subprocess.run([binary, *args.split(), collection_path], stdout=null,
                                                  stderr=subprocess.DEVNULL, check=True),
                "path": lambda: mirrorix.rewrite(collection_path, args),
                "bytes": lambda: mirrorix.rewrite(collection, args),
            }, runs)
            line("command line, output to /dev/null", times["command"], size)
            line("rewrite(file name)", times["path"], size, against=times["command"])
            line("rewrite(bytes)", times["bytes"], size, against=times["command"])
            command_out, module_out = DATA / "out-command.txt", DATA / "out-module.txt"

            def command_to_file():
                with open(command_out, "wb") as out:
                    subprocess.run([binary, *args.split(), collection_path], stdout=out, stderr=subprocess.DEVNULL,
                                   check=True)

            times = race({
                "command": command_to_file,
                "path": lambda: mirrorix.rewrite(collection_path, args, out=module_out),
                "bytes": lambda: mirrorix.rewrite(collection, args, out=module_out),
            }, runs)
            assert module_out.read_bytes() == command_out.read_bytes(), "out= and the command line disagree"
            line("command line, output to a file", times["command"], size)
            line("rewrite(file name, out=file)", times["path"], size, against=times["command"])
            line("rewrite(bytes, out=file)", times["bytes"], size, against=times["command"])
            command_out.unlink()
            module_out.unlink()
        print("  (x: times faster than the command line; below 1 is slower)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--mirrorix", help="the command line to compare with")
    parser.add_argument("--identities", action="store_true", help="only the identities")
    parser.add_argument("--rewrite", action="store_true", help="only the rewrite")
    options = parser.parse_args()
    if options.identities:
        binary = command_line(options.mirrorix)
        print(f"module {mirrorix.__file__} {mirrorix.__version__}, Python {sys.version.split()[0]}")
        print(f"mirrorix-id beside {binary}; {os.cpu_count()} processors, load {os.getloadavg()[0]:.2f}; "
              f"{options.runs} runs")
        identities_part(binary, options.runs)
        return

    boxoban_path = repeated(DATA / "boxoban-50mb.txt", sorted((CORPUS / "boxoban-hard").glob("*.txt")), 50_000_000)
    collection_path = repeated(
        DATA / "collection.txt", sorted(CORPUS.glob("**/*.txt"), key=lambda p: str(p.relative_to(CORPUS))), 64 << 20)
    binary = command_line(options.mirrorix)
    print(f"module {mirrorix.__file__} {mirrorix.__version__}, Python {sys.version.split()[0]}, numpy {np.__version__}")
    print(f"command line {binary}; {os.cpu_count()} processors, load {os.getloadavg()[0]:.2f}; {options.runs} runs")

    if options.rewrite:
        rewrite_part(binary, collection_path, options.runs)
        return
    boxoban = boxoban_path.read_bytes()
    size = len(boxoban)
    expected = numpy_loader(boxoban)
    assert np.array_equal(np.asarray(mirrorix.boards(boxoban)), expected), "boards() and the loader disagree"
    print(f"\nBoxoban: {boxoban_path.name}, {size / 1e6:.1f} MB, {len(expected):,} levels")
    times = race({
        "numpy": lambda: numpy_loader(boxoban),
        "boards": lambda: mirrorix.boards(boxoban),
        "boards8": lambda: mirrorix.boards(boxoban, list(mirrorix.Symmetry)),
        "levels": lambda: count_levels(boxoban),
    }, options.runs)
    line("vectorised numpy loader", times["numpy"], size)
    line("boards(data)", times["boards"], size, against=times["numpy"])
    line("boards(data, all eight)", times["boards8"], size, against=times["numpy"])
    line("levels(data)", times["levels"], size, count=len(expected))
    print("  (x: times faster than the numpy loader)")

    rewrite_part(binary, collection_path, options.runs)

    identities_part(binary, options.runs)


if __name__ == "__main__":
    main()
