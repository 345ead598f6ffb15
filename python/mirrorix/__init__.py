"""Mirrorix for Python: Sokoban level files with every board turned by one of the
eight symmetries of the square and the stored solutions turned with it.

    import mirrorix
    turned = mirrorix.rewrite(open("levels.txt", "rb").read(), "-5 -sol")
    for level in mirrorix.levels("levels.txt"):
        print(level.title, level.width, level.height)
    cells = mirrorix.boards("levels.txt", symmetries=list(mirrorix.Symmetry))

rewrite() gives the bytes the mirrorix command writes for the same options;
levels() reads the levels of a file lazily; boards() gives every board of a file
as one block of uint8 cells that numpy.asarray takes without a copy.
"""

from ._mirrorix import (
    BoardArray,
    Error,
    Level,
    LevelIterator,
    Solution,
    Symmetry,
    __version__,
    boards,
    compose,
    inverse,
    levels,
    rewrite,
    transform_board,
    transform_moves,
)

__all__ = [
    "BoardArray",
    "Error",
    "Level",
    "LevelIterator",
    "Solution",
    "Symmetry",
    "__version__",
    "boards",
    "compose",
    "inverse",
    "levels",
    "rewrite",
    "transform_board",
    "transform_moves",
]
