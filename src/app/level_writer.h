// Level emission: writes one level's board transformed by one symmetry, as
// drawn rows or run-length packed on one line, and then transforms the
// level's stored solutions alike so they still solve the board as written.
#pragma once

#include <cstdint>

class c_Stream;
class c_SokobanLevel;

// `boardPacking` 0 draws rows; 1 packs with '-' for floor, -1 with '_'.
void writeLevel(c_Stream& out, c_SokobanLevel& level, int transformation, int32_t boardPacking,
                bool useGroups, bool transformSolutions);
