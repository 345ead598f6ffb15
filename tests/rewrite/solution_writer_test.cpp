/*
 * Checks writeSolution against a table of solutions, packing styles and line widths, then checks
 * that it appends after bytes already in the stream. Packing turns runs of one move into a count
 * and its letter, can fold repeated pairs into a bracketed group and can lower the case; a text
 * that does not unpack whole is written unchanged. With a width, lines break with CR LF and a
 * two-space indent, counting from the column the line had already reached.
 */
#include "rewrite/solution_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

// A width of 0 never breaks, as the first rows show; lower is ignored unless pack is set ("LLLuuu"
// stays as it is); a count stays with its letter, so "12R" is never split across lines.
TEST(WriteSolution, PacksSplitsAndWrites) {
  const struct {
    const char* solution;
    bool pack, groups, lower;
    int32_t width, column;
    const char* want;
  } cases[] = {
      {"lurdLURDlurdLURDlurdLURD", false, false, false, 0, 10, "lurdLURDlurdLURDlurdLURD"},
      {"LLLuuu", false, true, true, 0, 0, "LLLuuu"},
      {"3l2(uR)d", false, false, false, 0, 0, "3l2(uR)d"},
      {"LLLuuuRd", true, false, false, 0, 0, "3L3uRd"},
      {"LLLuuuRd", true, false, true, 0, 0, "3l3urd"},
      {"uLuLuLrdRdRdR", true, true, false, 0, 0, "3(uL)r3(dR)"},
      {"uLuLuLrdRdRdR", true, false, false, 0, 0, "uLuLuLrdRdRdR"},
      {"3l2(uR)d", true, false, false, 0, 0, "3luRuRd"},
      // Texts that do not unpack whole are written as they stand.
      {"2(lu)d)rrr", true, false, false, 0, 0, "2(lu)d)rrr"},
      {"3r2(lu", true, false, true, 0, 0, "3r2(lu"},
      {"999999999L", true, false, true, 0, 0, "999999999L"},
      {"lurdLURDlurdLURD", false, false, false, 10, 0, "lurdLURDlu\r\n  rdLURD"},
      {"lurdLURDlurdLURD", false, false, false, 14, 10, "lurd\r\n  LURDlurdLURD"},
      {"lurdlurd", false, false, false, 8, 0, "lurdlurd"},
      {"lurd", false, false, false, 10, 10, "\r\n  lurd"},
      {"lurdlurd", false, false, false, 4, 6, "lurd\r\n  lurd"},
      {"lllllRRRRRRRRRRRRuu", true, false, false, 4, 0, "5l\r\n  12Ru\r\n  u"},
      {"lllllRRRRRRRRRRRRuu", true, false, true, 2, 0, "5l\r\n  12r\r\n  uu"},
      {"", true, true, true, 10, 0, ""},
  };
  for (const auto& c : cases) {
    c_StringStream out;
    // Only a packed case picks between the two packed styles, so the lower flag alone changes
    // nothing.
    const Options options{.solutions = !c.pack   ? mirrorix::SolutionPacking::asWritten
                                       : c.lower ? mirrorix::SolutionPacking::packedLowerCase
                                                 : mirrorix::SolutionPacking::packed,
                          .groups = c.groups,
                          .width = static_cast<uint32_t>(c.width)};
    // The column is how far the current line had already gone: with width 10 and column 10 not
    // even "lurd" fits, so the break comes first.
    writeSolution(out, c.solution, options, c.column);
    EXPECT_EQ(out.text(), c.want) << c.solution << " width " << c.width << " column " << c.column;
  }
}

TEST(WriteSolution, LeavesTheStoredSolutionAndWritesAfterWhatIsThere) {
  c_StringStream out;
  const char prefix[] = "Solution:  ";
  // sizeof counts the terminating NUL, so one is taken off to write only the visible prefix.
  out.write(prefix, sizeof prefix - 1);
  const std::string solution = "rrrrUUUU";
  writeSolution(out, solution, {.solutions = mirrorix::SolutionPacking::packedLowerCase, .groups = true}, 0);
  EXPECT_EQ(out.text(), "Solution:  4r4u");
  // The solution goes in as a const string and must come out unchanged: packing works on the
  // writer's own text.
  EXPECT_EQ(solution, "rrrrUUUU");
}

}  // namespace
