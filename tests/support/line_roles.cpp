/*
 * Checks that a rewrite loses no line. parseText parses the input with the level reader, then
 * reads it again line by line. assignRoles marks each line as board start, board row, solution
 * start, continuation or other. findLostLine walks the input lines with a cursor into the output
 * split at CR LF: it requires each other line verbatim. It skips the lines each board and solution
 * should take (emittedBoardLines, solutionBlockLines) and expects the cursor to end exactly at the
 * output's end.
 */
#include "support/line_roles.h"

#include <string_view>

#include "rewrite/solution_writer.h"
#include "characters/move_letters.h"
#include "level/packed_move_line.h"
#include "level/text_helpers.h"
#include "stream/line_rules.h"
#include "extras/string_stream.h"
#include "support/level_reader.h"

using namespace mirrorix::internal;

namespace testsupport {
namespace {

constexpr int32_t kRewriteMoves = c_SokobanLevel::kReadPackedSolutions;

enum class Role { other, boardStart, boardRow, solutionStart, continuation };

struct LineRole {
  Role role = Role::other;
  const c_SqrSokobanLevel* level = nullptr;
  size_t solution = 0;  // index into level->solutions for Role::solutionStart
};

// `line` trimmed of blanks; for a header line, its value.
std::string moveTextOf(std::string line, bool isStart) {
  const size_t colon = line.find(':');
  // Only a start line has its header stripped: for "Solution: lurd" everything through the colon
  // goes and the trim leaves "lurd".
  if (isStart && colon != std::string::npos) line.erase(0, colon + 1);
  trimLeft(line);
  trimRight(line, kBlanks);
  return line;
}

// Whether `line` continues a solution in `solutionMode`, with `openGroups`
// groups left open by its lines before (updated when it does).
bool continuesSolution(const std::string& line, int32_t solutionMode, uint32_t& openGroups) {
  const std::string moves = moveTextOf(line, false);
  // Without packed moves, a continuation must be non-empty and made only of move letters.
  // Otherwise readsAsPackedMoves decides, carrying the open group count from line to line.
  if ((solutionMode & c_SokobanLevel::kPackedMoves) == 0) {
    return !moves.empty() && moves.find_first_not_of(kMoveLetters) == std::string::npos;
  }
  return readsAsPackedMoves(moves, openGroups);
}

std::vector<LineRole> assignRoles(const ParsedFile& file, int32_t solutionMode) {
  std::vector<LineRole> roles(file.lines.size());
  for (const auto& level : file.levels) {
    // boardFirstLine and solutionLines hold 1-based line numbers, hence the -1. Only the start row
    // carries the board's output; the other rows take none of their own.
    roles[level->boardFirstLine - 1] = {Role::boardStart, level.get(), 0};
    for (uint32_t n = level->boardFirstLine + 1; n <= level->boardLastLine; ++n) {
      roles[n - 1] = {Role::boardRow, level.get(), 0};
    }
    for (size_t s = 0; s < level->solutionLines.size(); ++s) {
      const uint32_t start = level->solutionLines[s];
      roles[start - 1] = {Role::solutionStart, level.get(), s};
      uint32_t openGroups = 0;
      // The start line is read only to set openGroups for the lines after it; its role is already
      // fixed, so the result is dropped.
      static_cast<void>(readsAsPackedMoves(moveTextOf(file.lines[start - 1], true), openGroups));
      for (uint32_t n = start + 1;
           n <= file.lines.size() && continuesSolution(file.lines[n - 1], solutionMode, openGroups); ++n) {
        roles[n - 1] = {Role::continuation, level.get(), 0};
      }
    }
  }
  return roles;
}

// The output split at CR LF; false when it does not end with one.
bool splitOutput(const std::string& output, std::vector<std::string>& lines) {
  size_t start = 0;
  while (start < output.size()) {
    const size_t end = output.find("\r\n", start);
    // A trailing piece without CR LF fails the whole output: "a\r\nb" pushes "a" and then returns
    // false.
    if (end == std::string::npos) return false;
    lines.push_back(output.substr(start, end - start));
    start = end + 2;
  }
  return true;
}

// Rows that one drawing of `level`'s board under `transformation` takes.
size_t boardRows(const c_SokobanLevel& level, const Options& options, int transformation) {
  // A packed board, and an empty one, take one line. A drawn board drops its margin: height - 2
  // rows, or width - 2 for transformations 4 to 7. A 7-wide, 5-high board gives 3 rows, or 5 rows
  // under transformation 4.
  if (options.boards != mirrorix::BoardPacking::drawn || level.board.empty()) return 1;
  const int32_t rows = transformation >= 4 ? level.board.width - 2 : level.board.height - 2;
  // Boards with 2 or fewer rows inside the margin yield no rows.
  return rows > 0 ? static_cast<size_t>(rows) : 0;
}

size_t emittedBoardLines(const c_SokobanLevel& level, const Options& options) {
  if (!options.allEight) return boardRows(level, options, static_cast<int>(options.symmetry));
  size_t lines = 0;
  // For the 7-wide, 5-high board this is 4 * (3 + 1) + 4 * (5 + 1) = 40 lines.
  for (int t = 0; t < 8; ++t) lines += boardRows(level, options, t) + 1;  // each copy ends with an empty line
  return lines;
}

size_t countLineBreaks(const std::string& text) {
  size_t breaks = 0;
  // Restarting at at + 2 skips the pair just found, so pairs never overlap.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++breaks;
  return breaks;
}

// The output lines that the rewrite of one solution line takes: the kept
// prefix (alone on its line when it does not fit the width), then the
// solution as writeSolution splits it.
size_t solutionBlockLines(const std::string& line, const c_SqrSokobanLevel& level, size_t index,
                          const Options& options) {
  const auto width = static_cast<int32_t>(options.width);
  // The count starts with the line that holds the prefix.
  size_t lines = 1;
  int32_t column = 0;
  const size_t colon = line.find(':');
  if (colon != std::string::npos) {
    std::string moves = line.substr(colon + 1);
    trimRight(moves, kBlanks);
    const size_t blanks = trimLeft(moves);
    if (width == 0) {
      // With width 0 the writer starts after the colon and one space: for "Solution: lurd" the
      // colon is at 8, so the column is 10.
      column = static_cast<int32_t>(colon + 2);
    } else if (const size_t prefix = colon + 1 + blanks; moves.empty() || prefix > static_cast<size_t>(width)) {
      ++lines;
    } else {
      column = static_cast<int32_t>(prefix);
    }
  }
  std::string solution = level.solutions[index];
  // Under allEight the stored solution is written as is; only a single symmetry is applied first.
  if (!options.allEight) level.transformSolution(solution, static_cast<int>(options.symmetry));
  c_StringStream written;
  writeSolution(written, solution, options, column);
  return lines + countLineBreaks(written.content());
}

std::string quoted(const std::string& text) {
  constexpr size_t kShown = 80;
  // Long lines are cut to 80 bytes in messages, followed by their full size.
  if (text.size() <= kShown) return "[" + text + "]";
  return "[" + text.substr(0, kShown) + "...] (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

ParsedFile parseText(const std::string& bytes, int32_t solutionMode) {
  ParsedFile parsed;
  c_StringStream stream(nullptr);
  stream.setContent(bytes);
  for (auto& level : readLevels(stream, solutionMode)) {
    // Records without a board have boardFirstLine 0 and are dropped.
    if (level->boardFirstLine != 0) parsed.levels.push_back(std::move(level));
  }
  // The same bytes are read again from the start; assignRoles indexes these lines with the
  // reader's 1-based numbers.
  stream.seek(0, SeekOrigin::begin);
  std::string line;
  while (!stream.isEof()) {
    stream.readLine(line, 8);
    parsed.lines.push_back(line);
  }
  return parsed;
}

std::vector<std::string> otherLines(const ParsedFile& file, int32_t solutionMode) {
  const std::vector<LineRole> roles = assignRoles(file, solutionMode);
  std::vector<std::string> others;
  for (size_t i = 0; i < file.lines.size(); ++i) {
    if (roles[i].role == Role::other) others.push_back(file.lines[i]);
  }
  return others;
}

std::string findLostLine(const std::string& withMark, const Options& options, const std::string& withMarkOut) {
  // A UTF-8 byte-order mark that opens the file is written out first, as it
  // is, and the lines are read without it.
  const bool marked = std::string_view(withMark).starts_with(kByteOrderMark);
  // The mark is checked before anything else; both texts are then compared without it.
  if (marked && !std::string_view(withMarkOut).starts_with(kByteOrderMark)) {
    return "the byte-order mark that opens the input does not open the output";
  }
  const std::string input = marked ? withMark.substr(kByteOrderMark.size()) : withMark;
  const std::string output = marked ? withMarkOut.substr(kByteOrderMark.size()) : withMarkOut;
  const ParsedFile file = parseText(input, kRewriteMoves);
  const std::vector<LineRole> roles = assignRoles(file, kRewriteMoves);
  std::vector<std::string> out;
  if (!splitOutput(output, out)) return "the output does not end with CR LF";

  size_t at = 0;  // next output line
  for (size_t i = 0; i < file.lines.size(); ++i) {
    const std::string& line = file.lines[i];
    const LineRole& role = roles[i];
    const auto where = [&] { return "input line " + std::to_string(i + 1) + " " + quoted(line); };
    switch (role.role) {
      case Role::other:
        if (at >= out.size()) return where() + " is missing at the end of the output";
        if (out[at] != line) {
          return where() + " should be output line " + std::to_string(at + 1) + ", which is " + quoted(out[at]);
        }
        ++at;
        break;
      case Role::boardStart:
        // The whole emitted board is skipped at its first row; the remaining rows are boardRow and
        // move nothing.
        at += emittedBoardLines(*role.level, options);
        if (at > out.size()) return where() + ": the output ends inside its board";
        break;
      case Role::solutionStart: {
        if (at >= out.size()) return where() + ": its solution is missing at the end of the output";
        const size_t colon = line.find(':');
        // Without a colon, the output line must open with two spaces.
        const std::string prefix = colon == std::string::npos ? "  " : line.substr(0, colon + 1);
        if (out[at].compare(0, prefix.size(), prefix) != 0) {
          return where() + ": output line " + std::to_string(at + 1) + " " + quoted(out[at]) +
                 " does not start with " + quoted(prefix);
        }
        at += solutionBlockLines(line, *role.level, role.solution, options);
        if (at > out.size()) return where() + ": the output ends inside its solution";
        break;
      }
      case Role::boardRow:
      case Role::continuation:
        // These lines produce no output of their own; it was already counted in their board or
        // solution block.
        break;
    }
  }
  // Leftover output lines mean the rewrite wrote something no input line accounts for.
  if (at != out.size()) {
    return "output line " + std::to_string(at + 1) + " " + quoted(out[at]) + " stands for no input line";
  }
  return "";
}

}  // namespace testsupport
