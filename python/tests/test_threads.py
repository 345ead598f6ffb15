"""Rewrites, level iterators and board blocks on several threads at once give
what one thread gives: the module keeps no shared state and releases the
interpreter lock while C++ works."""

import threading
from concurrent.futures import ThreadPoolExecutor

import mirrorix
from conftest import EXAMPLE, FIXTURES, corpus_dir

OPTION_SETS = ["-5 -rle -group -sol", "-8 -SOL -10", "-7 -RLE", "-3 -sol -group -20", "", "-6"]


def sample():
    """About 880 kB of levels: the shared corpus's mixed.txt 20 times, or, on a
    fresh clone, the project's own fixtures and the example as many times as
    make as much, so that a rewrite of it takes as long on either."""
    path = corpus_dir() / "mixed.txt"
    data = path.read_bytes() if path.exists() else b"".join(p.read_bytes() for p in [EXAMPLE, *FIXTURES.rglob("*.txt")])
    return data * (880_000 // len(data) + 1)


def work(data, options):
    return (
        mirrorix.rewrite(data, options),
        [level.title for level in mirrorix.levels(data)],
        mirrorix.boards(data, [5, 2]).tobytes(),
        mirrorix.identities(data).unique_ids.tobytes(),
    )


def test_threads_give_what_one_thread_gives():
    data = sample()
    alone = [work(data, options) for options in OPTION_SETS]
    tasks = OPTION_SETS * 4
    with ThreadPoolExecutor(max_workers=6) as pool:
        together = list(pool.map(lambda options: work(data, options), tasks))
    for options, result in zip(tasks, together):
        assert result == alone[OPTION_SETS.index(options)], options


def test_work_runs_while_another_thread_holds_the_interpreter():
    """A rewrite on one thread and Python code on another both advance: the
    rewrite does not hold the interpreter lock while it works."""
    data = sample() * 5
    done = threading.Event()
    ticks = 0

    def count():
        nonlocal ticks
        while not done.is_set():
            ticks += 1

    counter = threading.Thread(target=count)
    counter.start()
    try:
        before = ticks
        for _ in range(3):
            mirrorix.rewrite(data, "-5")
        assert ticks > before
    finally:
        done.set()
        counter.join()


def test_one_iterator_on_two_threads():
    """An iterator read from two threads at once gives every level once, or
    refuses a step as a generator does ("already executing")."""
    data = b"".join(b"; %d\n#####\n#@$.#\n#####\n\n" % i for i in range(20000))
    iterator = mirrorix.levels(data)
    seen = [[], []]

    def read(slot):
        while True:
            try:
                level = next(iterator)
            except StopIteration:
                return
            except ValueError as error:
                assert "already executing" in str(error)
                continue
            seen[slot].append(int(level.title))

    threads = [threading.Thread(target=read, args=(slot,)) for slot in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert sorted(seen[0] + seen[1]) == list(range(20000))
