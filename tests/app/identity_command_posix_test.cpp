// mirrorix-id run as a user runs it: its table against the library's
// identities, --duplicates on a turned copy, folders (order, names read,
// an unreadable entry) and the usage errors.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "mirrorix/mirrorix.h"
#include "support/corpus.h"
#include "support/temp_dir.h"

namespace {

// status stays -1 when the process did not exit normally.
struct IdRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Wraps a word in single quotes for the shell. Each quote inside becomes '\'' (close the quote, an
// escaped quote, open again), so it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
  std::string q = "'";
  for (const char ch : word) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return q + "'";
}

// Builds one shell command and runs it with std::system. Standard input comes from stdinFile,
// which is /dev/null by default so the tool never waits on a terminal. Standard output and error
// go to files in a temporary folder and are read back after the run.
IdRun runIdentity(const std::vector<std::string>& args, const std::string& stdinFile = "/dev/null") {
  const testsupport::TempDir dir;
  // In a cross build the emulator starts the binary, as it does mirrorix.
  const std::string launcher = MIRRORIX_LAUNCHER;
  std::string command = launcher.empty() ? quoted(MIRRORIX_ID_BINARY) : quoted(launcher) + " " + quoted(MIRRORIX_ID_BINARY);
  for (const std::string& arg : args) command += " " + quoted(arg);
  command += " < " + quoted(stdinFile) + " > " + quoted(dir.file("out")) + " 2> " + quoted(dir.file("err"));
  IdRun run;
  // std::system returns a wait status, so the exit code is taken only when WIFEXITED holds.
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = testsupport::readFileBytes(dir.file("out"));
  run.err = testsupport::readFileBytes(dir.file("err"));
  return run;
}

// Splits the output into lines at '\n' and into cells at each tab. A line without a tab is one
// cell, and neighbouring tabs give an empty cell, so "a\t\tb" becomes {"a", "", "b"}.
std::vector<std::vector<std::string>> tableOf(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      cells.push_back(line.substr(start, tab - start));
    }
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

std::string fixture() { return std::string(MIRRORIX_TEST_DATA) + "/identity/fixtures/four_levels.txt"; }

// The text of `path` with every board turned by `symmetry` and every solution with it.
std::string turnedCopy(const std::string& path, mirrorix::Symmetry symmetry) {
  // Each level is written as a "copy of" title line, a blank line and the turned rows, then each
  // turned solution after a blank line.
  const std::string text = testsupport::readFileBytes(path);
  std::string copy;
  for (const mirrorix::Level& level : mirrorix::levels(text)) {
    copy += "Title: copy of " + std::string(level.title) + "\n\n";
    for (const std::string& row : mirrorix::transformBoard(level.rows, symmetry)) copy += row + "\n";
    for (const mirrorix::Solution& solution : level.solutions) {
      copy += "\nSolution: " + mirrorix::transformMoves(solution.moves, symmetry) + "\n";
    }
    copy += "\n";
  }
  return copy;
}

// Row 0 is the header. Each level then has one row of ten cells in file order. The id cells are
// empty when identify finds no identity, and solved counts the stored solutions that replay to a
// solved board.
TEST(IdentityCommand, TableAgreesWithTheLibrary) {
  std::vector<std::string> files = {fixture()};
  for (const char* own : {"titles-above.txt", "titles-below-crlf.txt"}) {
    files.push_back((testsupport::fixtureDir() / "own" / own).string());
  }
  if (const auto mixed = testsupport::sharedFile("mixed.txt"); !mixed.empty()) files.push_back(mixed.string());
  for (const std::string& file : files) {
    const IdRun run = runIdentity({file});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto table = tableOf(run.out);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
              "file\tline\ttitle\texact_id\tunique_id\tfirst\tsymmetry\tsame_start\tsolutions\tsolved\n");
    const std::string text = testsupport::readFileBytes(file);
    std::map<uint64_t, std::string> firsts;
    size_t row = 1;
    for (const mirrorix::Level& level : mirrorix::levels(text)) {
      ASSERT_LT(row, table.size());
      const auto& cells = table[row++];
      ASSERT_EQ(cells.size(), 10u) << file << " line " << level.firstLine;
      EXPECT_EQ(cells[0], file);
      EXPECT_EQ(cells[1], std::to_string(level.firstLine));
      EXPECT_EQ(cells[2], level.title);
      const auto id = mirrorix::identify(level.rows);
      EXPECT_EQ(cells[3], id ? mirrorix::idDigits(id->exactId) : "");
      EXPECT_EQ(cells[4], id ? mirrorix::idDigits(id->uniqueId) : "");
      const std::string here = file + ":" + std::to_string(level.firstLine);
      // try_emplace keeps the first place a Unique-Id was seen, so a later level with the same id
      // gets that earlier file:line back. A level with no id counts as its own first.
      const std::string first = id ? firsts.try_emplace(id->uniqueId, here).first->second : here;
      EXPECT_EQ(cells[5], first == here ? "" : first);
      EXPECT_EQ(cells[8], std::to_string(level.solutions.size()));
      size_t solved = 0;
      // The bool solved adds as 0 or 1.
      for (const auto& solution : level.solutions) solved += mirrorix::replay(level.rows, solution.moves).solved;
      EXPECT_EQ(cells[9], std::to_string(solved));
    }
    // The table must hold no rows beyond the levels.
    EXPECT_EQ(row, table.size());
  }
}

// A collection and a copy turned by -5: each level of the copy is found as a
// duplicate of its original, and the symmetry column carries the original
// onto the copy's Unique-Id form with the copy's start.
TEST(IdentityCommand, DuplicatesFindATurnedCopy) {
  const testsupport::TempDir dir;
  const std::string original = dir.file("original.txt", testsupport::readFileBytes(fixture()));
  // The names sort original.txt before turned.sok in byte order, so each pair lists the original
  // first.
  const std::string copy = dir.file("turned.sok", turnedCopy(fixture(), mirrorix::Symmetry::rotateLeft));
  const IdRun run = runIdentity({"--duplicates", dir.path().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto table = tableOf(run.out);
  // The header plus one original and one copy row for each of the fixture's four levels.
  ASSERT_EQ(table.size(), 1 + 2 * 4u) << run.out;
  const std::string originalText = testsupport::readFileBytes(original);
  std::vector<std::vector<std::string>> originalRows;
  for (const mirrorix::Level& level : mirrorix::levels(originalText)) {
    originalRows.emplace_back(level.rows.begin(), level.rows.end());
  }
  for (size_t group = 0; group < 4; ++group) {
    const auto& first = table[1 + 2 * group];
    const auto& second = table[2 + 2 * group];
    EXPECT_EQ(first[0], original);
    EXPECT_EQ(second[0], copy);
    // The original's first, symmetry and same_start cells are all empty.
    EXPECT_EQ(first[5] + first[6] + first[7], "");
    EXPECT_EQ(second[5], original + ":" + first[1]);
    EXPECT_EQ(second[7], "yes");
    EXPECT_EQ(second[9], first[8]) << "every solution, turned, solves the copy";
    EXPECT_EQ(first[9], first[8]);
    // The symmetry cell holds an option number.
    const auto s = mirrorix::symmetryFromOption(std::stoi(second[6]));
    const std::vector<std::string_view> rows(originalRows[group].begin(), originalRows[group].end());
    const std::vector<std::string> turned = mirrorix::transformBoard(rows, s);
    const auto carried = mirrorix::identify(std::vector<std::string_view>(turned.begin(), turned.end()));
    EXPECT_EQ(mirrorix::idDigits(carried->exactId), second[3]) << "group " << group;
  }
}

TEST(IdentityCommand, FoldersAreReadInByteOrderWithLevelFilesOnly) {
  const testsupport::TempDir dir;
  const std::string level = "#####\n#@$.#\n#####\n";
  for (const char* name : {"b.sok", "A.TXT", "c.dat", ".hidden.txt", "sub/d.Xsb", "sub/e.txt"}) {
    std::filesystem::create_directories((dir.path() / name).parent_path());
    dir.file(name, level);
  }
  std::filesystem::create_directory_symlink(dir.path() / "sub", dir.path() / "link");
  const std::string folder = dir.path().string();
  // "-" reads standard input, here c.dat, so the .dat level still appears, named "-".
  const IdRun run = runIdentity({folder, "-"}, (dir.path() / "c.dat").string());
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> files;
  for (const auto& cells : tableOf(run.out)) files.push_back(cells[0]);
  const std::vector<std::string> want = {"file", folder + "/A.TXT", folder + "/b.sok", folder + "/sub/d.Xsb",
                                         folder + "/sub/e.txt", "-"};
  EXPECT_EQ(files, want);
}

// Root reads every file whatever its mode, so the unreadable entry is a
// link whose target is gone.
TEST(IdentityCommand, AnUnreadableFileIsNamedAndTheRestStillRead) {
  // Both the dangling link inside the folder and the missing path must be named on standard error
  // with status 1. a.txt still gives its row, under the header.
  const testsupport::TempDir dir;
  dir.file("a.txt", "#####\n#@$.#\n#####\n");
  std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "broken.txt");
  const IdRun run = runIdentity({dir.path().string(), (dir.path() / "missing.txt").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("broken.txt"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("missing.txt"), std::string::npos) << run.err;
  EXPECT_EQ(tableOf(run.out).size(), 2u) << run.out;
}

// No arguments or an unknown option exit with 2 and a message on standard error. --help and
// --version exit with 0 and print on standard output.
TEST(IdentityCommand, UsageErrorsAndInformation) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* inOut;
    const char* inErr;
  } cases[] = {
      {{}, 2, "", "usage: mirrorix-id"},
      {{"--frobnicate", "x.txt"}, 2, "", "unknown option --frobnicate"},
      {{"-x"}, 2, "", "unknown option -x"},
      {{"--help"}, 0, "usage: mirrorix-id", ""},
      {{"--version"}, 0, mirrorix::kVersion, ""},
  };
  for (const auto& c : cases) {
    const IdRun run = runIdentity(c.args);
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
    // find("") always succeeds, so an empty expected text leaves that stream unchecked.
    EXPECT_NE(run.out.find(c.inOut), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
  }
}

}  // namespace
