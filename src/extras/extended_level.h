// A level record with the members of the level format that the tool does not
// use: the solution store `fileInfo` (file_info.h). Kept for callers of the
// library; the tool, the page and the public interface keep their levels in
// plain records (c_SqrSokobanLevel), which have no store.
#pragma once

#include "extras/file_info.h"
#include "level/sokoban_level.h"

class ExtendedLevel : public c_SokobanLevel {
 public:
  // Released with the record, through any base pointer (c_Object).
  c_FileInfo fileInfo;
};
