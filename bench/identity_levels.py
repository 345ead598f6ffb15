#!/usr/bin/env python3
"""Writes Boxoban-shaped levels for the mirrorix-id benchmark: 10 x 10 boards
(walls around, a random walk of floor inside, four boxes and goals, one
player), each after a "; N" line, 1,000 to a file as the Boxoban set stores
them, plus every 50th level again turned by one of the eight symmetries.
The seed makes the output the same on every run.

    identity_levels.py FOLDER LEVELS [SEED]
"""
import os
import random
import sys


def level(rng):
    size = 10
    grid = [["#"] * size for _ in range(size)]
    r, c = rng.randrange(1, size - 1), rng.randrange(1, size - 1)
    floor = []
    wanted = rng.randrange(20, 40)  # floor squares
    while len(floor) < wanted:
        if grid[r][c] == "#":
            grid[r][c] = " "
            floor.append((r, c))
        dr, dc = rng.choice(((0, 1), (0, -1), (1, 0), (-1, 0)))
        if 1 <= r + dr < size - 1 and 1 <= c + dc < size - 1:
            r, c = r + dr, c + dc
    rng.shuffle(floor)
    for (br, bc), (gr, gc) in zip(floor[0:4], floor[4:8]):
        grid[br][bc] = "$"
        grid[gr][gc] = "*" if grid[gr][gc] == "$" else "."
    pr, pc = floor[8]
    grid[pr][pc] = "+" if grid[pr][pc] == "." else "@"
    return ["".join(row) for row in grid]


def turned(rows, symmetry):
    if symmetry & 4:
        rows = ["".join(row[c] for row in rows) for c in range(len(rows[0]))]
    if symmetry & 1:
        rows = rows[::-1]
    if symmetry & 2:
        rows = [row[::-1] for row in rows]
    return rows


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 2026)
    os.makedirs(folder, exist_ok=True)
    copies = []
    for first in range(0, count, 1000):
        with open(os.path.join(folder, "%04d.txt" % (first // 1000)), "w", newline="\n") as out:
            for number in range(first, min(first + 1000, count)):
                rows = level(rng)
                if number % 50 == 0:
                    copies.append(turned(rows, rng.randrange(8)))
                out.write("; %d\n%s\n\n" % (number, "\n".join(rows)))
    with open(os.path.join(folder, "copies.txt"), "w", newline="\n") as out:
        for number, rows in enumerate(copies):
            out.write("; copy %d\n%s\n\n" % (number, "\n".join(rows)))


if __name__ == "__main__":
    main()
