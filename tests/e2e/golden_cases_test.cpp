// Golden end-to-end cases: each folder under tests/e2e/cases holds `args`
// (one argument per line; file names are relative to the folder),
// `expected.out` (standard output, byte for byte) and optionally
// `expected.err` (standard error) and `expected.status` (exit status, 0 if
// absent). The binary runs inside the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/corpus.h"
#include "support/process_runner.h"

namespace {

namespace fs = std::filesystem;

// The MIRRORIX_TEST_DATA macro gives the data root, and each case is a folder two levels below it.
fs::path casesDir() { return fs::path(MIRRORIX_TEST_DATA) / "e2e" / "cases"; }

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(casesDir())) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // Sorting keeps the parameter order, and so the test order, the same on every filesystem, since
  // directory iteration order is not fixed.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> readArgs(const fs::path& file) {
  std::vector<std::string> args;
  for (auto& line : testsupport::splitLines(testsupport::readFileBytes(file))) {
    // Dropping a trailing CR makes an args file saved with CR LF give the same arguments; empty
    // lines are skipped, so no argument can be an empty string.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) args.push_back(line);
  }
  return args;
}

class GoldenCase : public testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, OutputMatchesByteForByte) {
  const fs::path dir = casesDir() / GetParam();
  const auto result = testsupport::runMirrorix(readArgs(dir / "args"), dir.string());

  const std::string expected = testsupport::readFileBytes(dir / "expected.out");
  // firstDifference yields an empty string on a match, so a failure here shows where the outputs
  // part; the full comparison below still checks every byte.
  EXPECT_EQ(testsupport::firstDifference(expected, result.out), "") << "case " << GetParam();
  EXPECT_EQ(result.out, expected) << "case " << GetParam();

  int status = 0;
  if (fs::exists(dir / "expected.status")) {
    // std::stoi skips leading blanks and stops at the first non-digit, so a trailing line end in
    // the file is accepted.
    status = std::stoi(testsupport::readFileBytes(dir / "expected.status"));
  }
  EXPECT_EQ(result.status, status) << "case " << GetParam();
  if (fs::exists(dir / "expected.err")) {
    EXPECT_EQ(testsupport::firstDifference(testsupport::readFileBytes(dir / "expected.err"), result.err), "")
        << "standard error of case " << GetParam();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, testing::ValuesIn(caseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             // Test names may hold only letters, digits and '_', so a folder such
                             // as rotate-left.1 runs as rotate_left_1; the unsigned char cast
                             // keeps isalnum defined for bytes above 127.
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
