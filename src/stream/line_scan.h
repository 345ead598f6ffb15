// The scan for the end of a line, shared by the line readers: the first CR
// or LF of a block of bytes, and whether a tab stands before it.
#pragma once

#include <cstddef>

// Index of the first CR or LF in `bytes`, or `count` when there is none;
// sets `sawTab` when a tab stands before it (never clears it).
size_t findLineEnd(const char* bytes, size_t count, bool& sawTab);
