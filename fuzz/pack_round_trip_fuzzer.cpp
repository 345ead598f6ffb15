// Run-length and group packing must never lose a move: packRuns, then
// packGroups, then unpackMoves gives back the moves (lower-cased when asked),
// for move texts and for drawn boards, and neither packer ever makes a text
// longer. Arbitrary bytes go through the packers too, for crashes alone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "packing/group_packing.h"
#include "packing/move_text.h"
#include "packing/run_packing.h"

using namespace mirrorix::internal;

namespace {

// A clock that moves one millisecond per reading, started near its wrap, so
// that the time budget ends the search deterministically.
uint32_t fakeNow = 0;
uint32_t fakeTicks() { return fakeNow++; }

std::string lowered(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return text;
}

void expectUnpacksTo(const std::string& packed, const std::string& expected, const char* stage) {
  std::string moves;
  if (!unpackMoves(packed, moves)) fuzzFailure(std::string(stage) + ": unbalanced brackets in " + packed);
  if (moves != expected) {
    fuzzFailure(std::string(stage) + ": [" + packed + "] unpacks to [" + moves + "], not [" + expected + "]");
  }
}

void packGroupsChecked(std::string& text, const std::string& expected) {
  const std::string before = text;
  packGroups(text, fakeTicks);
  if (text.size() > before.size()) fuzzFailure("packGroups made [" + before + "] longer: [" + text + "]");
  expectUnpacksTo(text, expected, "packGroups");
}

// Moves over an alphabet of 2 to 8 letters; few letters give many repeats.
void checkMoves(FuzzInput& input, bool lowerCase) {
  static const size_t kAlphabets[] = {2, 3, 4, 8};
  const size_t letters = input.pick(kAlphabets);
  std::string moves = input.rest();
  for (char& ch : moves) ch = "lrudLRUD"[static_cast<unsigned char>(ch) % letters];

  std::string packed = moves;
  packRuns(packed, {.space = kRemoved,
                    .rowSeparator = kRemoved,
                    .letterCase = lowerCase ? LetterCase::lower : LetterCase::keep});
  if (packed.size() > moves.size()) fuzzFailure("packRuns made [" + moves + "] longer");
  const std::string expected = lowerCase ? lowered(moves) : moves;
  expectUnpacksTo(packed, expected, "packRuns");
  packGroupsChecked(packed, expected);
}

// What a packed board unpacks to: spaces as `space`, trailing floor of each
// row dropped, '|' after each row but the last. (The CR of each CR LF ends a
// run, so only the last separator is left out, also after empty rows.)
std::string unpackedBoard(const std::string& drawn, char space) {
  std::string result;
  std::string row;
  for (char ch : drawn) {
    if (ch == '\r') continue;
    if (ch != '\n') {
      row += ch == ' ' ? space : ch;
      continue;
    }
    row.erase(row.find_last_not_of(space) + 1);
    result += row;
    result += '|';
    row.clear();
  }
  if (!result.empty()) result.pop_back();
  return result;
}

// Rows of board characters as the board writer draws them, CR LF after each.
void checkBoard(FuzzInput& input) {
  const char space = (input.takeByte() & 1) != 0 ? '-' : '_';
  std::string drawn;
  for (char ch : input.rest()) {
    const auto code = static_cast<unsigned char>(ch);
    drawn += code % 11 == 10 ? std::string("\r\n") : std::string(1, " #$.@*+-_ "[code % 11]);
  }
  drawn += "\r\n";
  std::string packed = drawn;
  packRuns(packed, {.space = space, .rowSeparator = '|', .letterCase = LetterCase::keep});
  const std::string expected = unpackedBoard(drawn, space);
  expectUnpacksTo(packed, expected, "packRuns of a board");
  packGroupsChecked(packed, expected);
}

// Arbitrary bytes: digits, brackets, NUL and line ends included.
void checkBytes(FuzzInput& input) {
  const char space = static_cast<char>(input.takeByte());
  const char separator = static_cast<char>(input.takeByte());
  const bool lowerCase = (input.takeByte() & 1) != 0;
  std::string text = input.rest();
  for (size_t position = 0; position < text.size();) {
    const size_t next = nextToken(text, position);
    if (next <= position || next > text.size()) fuzzFailure("nextToken does not move forward");
    position = next;
  }
  const size_t length = text.size();
  packRuns(text, {.space = space,
                  .rowSeparator = separator,
                  .letterCase = lowerCase ? LetterCase::lower : LetterCase::keep});
  if (text.size() > length) fuzzFailure("packRuns made a text longer");
  const size_t packedLength = text.size();
  packGroups(text, fakeTicks);
  if (text.size() > packedLength) fuzzFailure("packGroups made a text longer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t mode = input.takeByte();
  fakeNow = UINT32_MAX - 600 + input.takeByte();
  switch (mode % 4) {
    case 0: checkMoves(input, false); break;
    case 1: checkMoves(input, true); break;
    case 2: checkBoard(input); break;
    default: checkBytes(input); break;
  }
  return 0;
}
