// A level record with the members of the level format that the tool does not
// use: the solution store `fileInfo` (file_info.h), and the numbers of a
// POSITIONS line, which it reads into `positions` with the header tokenizer
// (tokenizer.h). Kept for callers of the library; the tool, the page and the
// public interface keep their levels in plain records (c_SqrSokobanLevel),
// which have no store and leave `positions` empty.
#pragma once

#include <string>

#include "extras/file_info.h"
#include "level/sokoban_level.h"

class ExtendedLevel : public c_SokobanLevel {
 public:
  // Appends the numbers of `value` to `positions`: numbers separated by
  // single commas, each kept to its low 32 bits; the first other token ends
  // the list.
  void onPositions(const std::string& value) override;

  // Released with the record, through any base pointer (c_Object).
  c_FileInfo fileInfo;
};
