"""Mirrorix for Python: Sokoban level files with every board turned by one of the
eight symmetries of the square and the stored solutions turned with it.

    import mirrorix
    turned = mirrorix.rewrite(open("levels.txt", "rb").read(), "-5 -sol")
    mirrorix.rewrite("levels.txt", "-5 -sol", out="turned.txt")   # streamed into a file
    for level in mirrorix.levels("levels.txt"):
        print(level.title, level.width, level.height)
    cells = mirrorix.boards("levels.txt", symmetries=list(mirrorix.Symmetry))
    ids = mirrorix.identities("levels.txt")   # ids.unique_ids: one uint64 per level

rewrite() gives the bytes the mirrorix command writes for the same options
(or, with out=, writes them into a file as they are made);
levels() reads the levels of a file lazily; boards() gives every board of a file
as one block of uint8 cells that numpy.asarray takes without a copy;
identify(), replay() and identities() give the level identities mirrorix-id
writes (ids equal up to the eight symmetries) and whether moves solve a board.
"""

from ._mirrorix import (
    BoardArray,
    Error,
    Identities,
    Level,
    LevelIdentity,
    LevelIterator,
    Replay,
    Solution,
    Symmetry,
    __version__,
    boards,
    compose,
    identify,
    identities,
    inverse,
    levels,
    replay,
    rewrite,
    transform_board,
    transform_moves,
)

__all__ = [
    "BoardArray",
    "Error",
    "Identities",
    "Level",
    "LevelIdentity",
    "LevelIterator",
    "Replay",
    "Solution",
    "Symmetry",
    "__version__",
    "boards",
    "compose",
    "identify",
    "identities",
    "inverse",
    "levels",
    "replay",
    "rewrite",
    "transform_board",
    "transform_moves",
]
