// A level record for the level tests: it keeps the rows that parse hands to
// setBoard and the header keys that reach onHeaderKey, so that the parser is
// tested without the square-grid level. It is an ExtendedLevel (extras), the
// record with every member of the level format.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "extras/extended_level.h"

using namespace mirrorix::internal;

class RecordingLevel : public ExtendedLevel {
 public:
  void setBoard(const std::vector<std::string>& rows) override {
    boardRows = rows;
    ++setBoardCalls;
  }
  void transformSolution(std::string&, int) const override {}
  void onHeaderKey(const std::string& key, const std::string& value) override {
    otherKeys.emplace_back(key, value);
  }

  std::vector<std::string> boardRows;
  int setBoardCalls = 0;
  std::vector<std::pair<std::string, std::string>> otherKeys;
};
