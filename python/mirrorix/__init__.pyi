# Types of the module mirrorix for editors and type checkers; the
# docstrings of the module itself say what each function does.
import enum
from typing import IO, Final, Iterable, Iterator, Literal, Optional, Sequence, SupportsIndex, Union, final, overload

from _typeshed import ReadableBuffer, StrOrBytesPath

__version__: Final[str]

_Data = Union[ReadableBuffer, StrOrBytesPath]
_SymmetryLike = Union["Symmetry", SupportsIndex]  # an int 0 to 7, a numpy integer
_Boards = Literal["drawn", "packed_dash", "packed_underscore"]
_Solutions = Literal["as_written", "packed", "packed_lower_case"]

class Error(ValueError):
    """A bad option, or a file that cannot be read, with the command line's message."""

class Symmetry(enum.IntEnum):
    """The eight symmetries of the square, valued by the command line's option numbers."""

    IDENTITY = 0
    FLIP_TOP_BOTTOM = 1
    FLIP_LEFT_RIGHT = 2
    ROTATE_180 = 3
    TRANSPOSE = 4
    ROTATE_LEFT = 5
    ROTATE_RIGHT = 6
    ANTI_TRANSPOSE = 7

@final
class Solution(tuple[str, str, int]):
    """A solution stored with a level."""

    @property
    def text(self) -> str: ...
    @property
    def moves(self) -> str: ...
    @property
    def first_line(self) -> int: ...

@final
class Level(tuple[str, str, tuple[str, ...], int, int, tuple[Solution, ...], int, int]):
    """A level of a file: a record with a board."""

    @property
    def title(self) -> str: ...
    @property
    def model_title(self) -> str: ...
    @property
    def rows(self) -> tuple[str, ...]: ...
    @property
    def width(self) -> int: ...
    @property
    def height(self) -> int: ...
    @property
    def solutions(self) -> tuple[Solution, ...]: ...
    @property
    def first_line(self) -> int: ...
    @property
    def last_line(self) -> int: ...

@final
class LevelIdentity(tuple[str, str, Symmetry, int]):
    """The identity of a level: ids as 16 upper-case hex digits."""

    @property
    def exact_id(self) -> str: ...
    @property
    def unique_id(self) -> str: ...
    @property
    def orientation(self) -> Symmetry: ...
    @property
    def oriented_start(self) -> int: ...

@final
class Replay(tuple[bool, int, int, Optional[int]]):
    """The outcome of replay()."""

    @property
    def solved(self) -> bool: ...
    @property
    def moves(self) -> int: ...
    @property
    def pushes(self) -> int: ...
    @property
    def stopped_at(self) -> int | None: ...

@final
class Identities:
    """The identities of the levels of a file, one entry per level in each column."""

    @property
    def unique_ids(self) -> memoryview: ...
    @property
    def exact_ids(self) -> memoryview: ...
    @property
    def orientations(self) -> memoryview: ...
    @property
    def has_identity(self) -> memoryview: ...
    def __len__(self) -> int: ...

@final
class LevelIterator(Iterator[Level]):
    """The iterator levels() returns."""

    def __iter__(self) -> LevelIterator: ...
    def __next__(self) -> Level: ...

@final
class BoardArray:
    """Board cells as one C-contiguous block of uint8, through the buffer protocol."""

    @property
    def shape(self) -> tuple[int, ...]: ...
    @property
    def nbytes(self) -> int: ...
    def __len__(self) -> int: ...
    def __buffer__(self, flags: int, /) -> memoryview: ...
    def tobytes(self) -> bytes: ...

@overload
def rewrite(
    data: _Data,
    args: Union[str, Sequence[str], None] = None,
    *,
    symmetry: _SymmetryLike | None = None,
    all_eight: bool | None = None,
    boards: _Boards | None = None,
    solutions: _Solutions | None = None,
    groups: bool | None = None,
    width: int | None = None,
    out: None = None,
) -> bytes:
    """Rewrites a level file as the mirrorix command does; returns the bytes it writes."""

@overload
def rewrite(
    data: _Data,
    args: Union[str, Sequence[str], None] = None,
    *,
    symmetry: _SymmetryLike | None = None,
    all_eight: bool | None = None,
    boards: _Boards | None = None,
    solutions: _Solutions | None = None,
    groups: bool | None = None,
    width: int | None = None,
    out: StrOrBytesPath | IO[bytes],
) -> int:
    """Rewrites a level file into the file `out` (a name or a binary file); returns the count of bytes written."""

def levels(data: _Data) -> LevelIterator:
    """The levels of a file, one after the other, read lazily."""

def boards(
    data: _Data,
    symmetries: _SymmetryLike | Iterable[_SymmetryLike] | None = None,
    pad: tuple[int, int] | None = None,
) -> BoardArray:
    """Every board of a file as one block of uint8 cells."""

def compose(a: _SymmetryLike, b: _SymmetryLike) -> Symmetry:
    """"a, then b"."""

def inverse(s: _SymmetryLike) -> Symmetry:
    """The symmetry that undoes s."""

def transform_board(rows: str | Iterable[str], symmetry: _SymmetryLike) -> list[str]:
    """The rows of a board turned by symmetry, as the command line draws them."""

def transform_moves(moves: str, symmetry: _SymmetryLike) -> str:
    """The moves that solve a board turned by symmetry."""

def identify(rows: str | Iterable[str]) -> LevelIdentity | None:
    """The identity of a board, or None for a board without exactly one player."""

def replay(rows: str | Iterable[str], moves: str) -> Replay:
    """Plays plain moves from a board."""

def identities(data: _Data) -> Identities:
    """The identities of every level of a file."""
