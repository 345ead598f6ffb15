// The table mirrorix-id writes: one line per level with its file, line,
// title, ids, the first level read with the same Unique-Id and the symmetry
// that carries that first one onto it, and how many of its solutions solve
// it. Lines are written as levels come (`Order::asRead`), or, for
// `Order::duplicateGroups`, only the levels whose Unique-Id occurs more than
// once, group by group, once every level is in.
//
// Memory: the file names, one compact record per level and the titles in
// one arena; nothing else per level (about 70 bytes and the title).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mirrorix/identity.h"

namespace mirrorix::internal {

// The first line of the table, LF included.
inline constexpr std::string_view kIdentityTableHeader =
    "file\tline\ttitle\texact_id\tunique_id\tfirst\tsymmetry\tsame_start\tsolutions\tsolved\n";

struct LevelRow {
  uint32_t line;
  std::string_view title;
  std::optional<mirrorix::LevelIdentity> identity;
  uint32_t solutions;
  uint32_t solved;
};

class IdentityTable {
 public:
  enum class Order : uint8_t { asRead, duplicateGroups };
  explicit IdentityTable(Order order);
  ~IdentityTable();
  IdentityTable(const IdentityTable&) = delete;
  IdentityTable& operator=(const IdentityTable&) = delete;

  // Starts the levels of the file shown as `name` (an argument as typed, or
  // a folder argument, '/' and the names below it).
  void beginFile(std::string_view name);
  // Adds a level of the current file; under Order::asRead appends its line to `out`.
  void add(const LevelRow& row, std::string& out);
  // Under Order::duplicateGroups appends the lines of every group to `out`;
  // nothing under Order::asRead.
  void finish(std::string& out);

 private:
  struct Record;
  struct FirstLevels;
  class TitleArena;

  void writeLine(const Record& record, const Record* first, std::string& out, std::string_view title) const;

  Order order_;
  std::vector<std::string> fileNames_;
  std::deque<Record> records_;  // Order::duplicateGroups only: every level read
  std::unique_ptr<TitleArena> titles_;
  std::unique_ptr<FirstLevels> firstLevels_;  // Order::asRead only
};

}  // namespace mirrorix::internal
