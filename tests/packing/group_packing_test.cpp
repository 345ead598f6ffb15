#include "packing/group_packing.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "packing/corpus_solutions.h"
#include "packing/run_packing.h"
#include "support/square_free_moves.h"

using namespace mirrorix::internal;

namespace {

uint32_t frozenClock() { return 0; }

TEST(NextToken, StepsOverCountsAndGroups) {
  const struct {
    const char* text;
    size_t position;
    size_t want;
  } cases[] = {
      {"lurd", 0, 1},         {"12lu", 0, 3},           {"3(lu)r", 0, 5},
      {"3(l2(ud))r", 0, 9},   {"3(l2(ud)r", 0, 9},      {"(lu", 0, 3},
      {"l)r", 1, 2},          {"12", 0, 2},             {"lurd", 4, 4},
      {"5#|#3-#", 3, 4},      {"2(ab)2(ab)", 5, 10},    {"", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nextToken(c.text, c.position), c.want) << c.text << " at " << c.position;
  }
}

TEST(PackGroups, FindsRepetitionsShortWindowsFirst) {
  const struct {
    const char* in;
    const char* want;
  } cases[] = {
      {"uLuLuL", "3(uL)"},
      {"uLuLuLuL", "4(uL)"},
      {"lrlrlr", "3(lr)"},
      {"ulrulrulr", "3(ulr)"},
      {"luluurdrdr", "luluurdrdr"},
      {"lurlur", "lurlur"},
      {"lurlurlur", "3(lur)"},
      {"3l3r3l3r3l3r", "3(3l3r)"},
      {"llullullu", "3(llu)"},
      {"rrLrrLrrLrrL", "4(rrL)"},
      {"lurlurlurdrdrdr", "lurlurlu3(rd)r"},
      {"uLuLuLrllurllurllurd", "3(uL)3(rllu)rd"},
      {"uLuLuLrdRdRdR", "3(uL)r3(dR)"},
      {"uLuLuLrdRdRdRlulululuRuRuRuR", "3(uL)r3(dR)4(lu)3(Ru)R"},
      {"2(ab)2(ab)2(ab)x", "2(ab)2(ab)2(ab)x"},
      {"5#|#3-#|#3-#|#3-#|5#", "5#3(|#3-#)|5#"},
      {"lrlrl", "lrlrl"},
      {"", ""},
      // Three packs in a pass of size 2 would make the next size 0: the search ends.
      {"lrlrlrulrlrlrulrlrlru", "3(lr)u3(lr)u3(lr)u"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    packGroups(text, frozenClock);
    EXPECT_EQ(text, c.want) << "input: " << c.in;
  }
}

// A clock that plays back fixed readings, the last one forever.
struct ScriptedClock {
  static inline std::vector<uint32_t> readings;
  static inline size_t next = 0;
  static void start(std::vector<uint32_t> script) {
    readings = std::move(script);
    next = 0;
  }
  static uint32_t read() {
    const uint32_t value = readings[next < readings.size() ? next : readings.size() - 1];
    ++next;
    return value;
  }
};

TEST(PackGroups, StopsBetweenPassesOnceTheBudgetIsSpent) {
  const struct {
    std::vector<uint32_t> clock;  // start, then one reading before each pass
    const char* want;
  } cases[] = {
      {{0}, "3(uL)3(rllu)rd"},
      {{0, 1001}, "uLuLuLrllurllurllurd"},
      {{0, 1000, 1001}, "3(uL)rllurllurllurd"},
      {{0, 1000}, "3(uL)3(rllu)rd"},
      // The counter wraps: from 2^32 - 101 to 899 counts as 1000 ms, to 900 as
      // 1001; from 2^32 - 1 to 999 as 1000 ms, to 1000 as 1001.
      {{UINT32_MAX - 100, 899}, "3(uL)3(rllu)rd"},
      {{UINT32_MAX - 100, 900}, "uLuLuLrllurllurllurd"},
      {{UINT32_MAX - 100, UINT32_MAX, 900}, "3(uL)rllurllurllurd"},
      {{UINT32_MAX, 999}, "3(uL)3(rllu)rd"},
      {{UINT32_MAX, 1000}, "uLuLuLrllurllurllurd"},
  };
  for (const auto& c : cases) {
    ScriptedClock::start(c.clock);
    std::string text = "uLuLuLrllurllurllurd";
    packGroups(text, ScriptedClock::read);
    EXPECT_EQ(text, c.want) << "clock readings: " << c.clock.size();
  }
}

TEST(PackGroups, ReadsTheClockOnceAtTheStartAndOnceBeforeEachPassThatRuns) {
  // B is 10. The step-by-step search makes passes at sizes 2, 2 (after one
  // pack), 3, 4, 4 (after one pack) and 5 to 9. Only the first pass at 2 and
  // the first at 4 find a repeat of their size; the other eight sizes have
  // none and are skipped without a clock reading.
  ScriptedClock::start({0});
  std::string text = "uLuLuLrllurllurllurd";
  const GroupSearchCounts counts = packGroups(text, ScriptedClock::read);
  EXPECT_EQ(text, "3(uL)3(rllu)rd");
  EXPECT_EQ(ScriptedClock::next, 3u);
  EXPECT_EQ(counts.passesRun, 2u);
  EXPECT_EQ(counts.passesPacking, 2u);
  EXPECT_EQ(counts.passesSkipped, 8u);
}

TEST(PackGroups, RunsOnlyPassesThatCanPack) {
  const struct {
    const char* in;
    const char* want;
    size_t run, skipped;
  } cases[] = {
      // Two copies of lu are no shorter as 2(lu): sizes 2 and 3 are skipped.
      {"lulurdrd", "lulurdrd", 0, 2},
      // Three copies are: the pass at 2 runs; after it, rdrd does not pack
      // at 2 again, and five tokens leave no room for sizes 3 and 4.
      {"lululurdrd", "3(lu)rdrd", 1, 3},
      // A count makes two copies long enough: 2(12lu) is shorter than
      // 12lu12lu, while 2(3lu) would be as long as 3lu3lu.
      {"12lu12lurdrd", "2(12lu)rdrd", 1, 4},
      {"3lu3lurdrd", "3lu3lurdrd", 0, 3},
      // Copies of three tokens but only three characters need three copies.
      {"lurlurdldl", "lurlurdldl", 0, 3},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    const GroupSearchCounts counts = packGroups(text, frozenClock);
    EXPECT_EQ(text, c.want) << c.in;
    EXPECT_EQ(counts.passesRun, c.run) << c.in;
    EXPECT_EQ(counts.passesPacking, c.run) << c.in;
    EXPECT_EQ(counts.passesSkipped, c.skipped) << c.in;
  }
}

// What the plain search did: its text, the passes it made and how many of
// them packed.
struct PlainSearch {
  std::string text;
  size_t passes = 0;
  size_t packingPasses = 0;
};

// The search written plainly, as the steps read: every size is searched, the
// window's end is kept by stepping over tokens, copies are compared with
// string compares. The packer must give the same text, run every pass of it
// that packs, and skip only passes that pack nothing.
PlainSearch packGroupsPlainly(std::string text) {
  PlainSearch search;
  const size_t half = text.size() / 2;
  const size_t bound = half >= 1024 ? 1023 : half;
  size_t size = 2;
  while (bound > 2) {
    size_t packs = 0;
    size_t start = 0;
    size_t end = 0;
    for (size_t i = 0; i < size; ++i) end = nextToken(text, end);
    while (start < text.size()) {
      const size_t length = end - start;
      size_t copies = 1;
      while (end < text.size() && start + (copies + 1) * length <= text.size() &&
             text.compare(start + copies * length, length, text, start, length) == 0) {
        ++copies;
      }
      if (copies >= 2 && copies * length > length + 3) {
        const std::string group = std::to_string(copies) + "(" + text.substr(start, length) + ")";
        text.replace(start, copies * length, group);
        start += group.size();
        end = start;
        for (size_t i = 0; i < size; ++i) end = nextToken(text, end);
        ++packs;
      } else {
        start = nextToken(text, start);
        end = nextToken(text, end);
      }
    }
    ++search.passes;
    if (packs > 0) ++search.packingPasses;
    if (packs >= size + 1) break;
    size = size + 1 - packs;
    if (size >= bound) break;
  }
  search.text = std::move(text);
  return search;
}

// Packs `text` both ways and compares the texts and the passes.
void expectSameAsPlainSearch(const std::string& text) {
  const PlainSearch plain = packGroupsPlainly(text);
  std::string packed = text;
  const GroupSearchCounts counts = packGroups(packed, frozenClock);
  ASSERT_EQ(packed, plain.text) << "input: " << text;
  ASSERT_EQ(counts.passesPacking, plain.packingPasses) << "input: " << text;
  ASSERT_EQ(counts.passesRun + counts.passesSkipped, plain.passes) << "input: " << text;
}

std::string randomText(std::mt19937& random, const std::string& alphabet, size_t maxLength) {
  std::string text(random() % (maxLength + 1), ' ');
  for (char& ch : text) ch = alphabet[random() % alphabet.size()];
  return text;
}

TEST(PackGroups, MatchesThePlainSearchOnRandomTexts) {
  std::mt19937 random(7);
  const std::string alphabets[] = {"lr", "lurd", "lurdLURD", "ab(1)", "ab2(", "a)b"};
  for (size_t round = 0; round < 3000; ++round) {
    const std::string& alphabet = alphabets[round % std::size(alphabets)];
    std::string text = randomText(random, alphabet, 120);
    // Periodic stretches give the search something to find.
    if (round % 2 == 0 && text.size() > 4) {
      const std::string unit = text.substr(0, 2 + random() % 4);
      text.insert(random() % text.size(), unit + unit + unit);
    }
    if (alphabet.size() >= 4 && alphabet.find('(') == std::string::npos) {
      packRuns(text, {.space = kRemoved, .rowSeparator = kRemoved, .letterCase = LetterCase::keep});
    }
    expectSameAsPlainSearch(text);
  }
}

// One token over `letters`: mostly a single letter, else a letter with a
// count, or a counted group of one to three tokens, nested at most twice.
std::string randomToken(std::mt19937& random, const std::string& letters, int depth) {
  const char letter = letters[random() % letters.size()];
  const auto kind = random() % 10;
  if (kind < 6 || (kind >= 8 && depth >= 2)) return std::string(1, letter);
  if (kind < 8) return std::to_string(2 + random() % 11) + letter;
  std::string group = std::to_string(2 + random() % 4) + "(";
  for (auto i = 1 + random() % 3; i > 0; --i) group += randomToken(random, letters, depth + 1);
  return group + ")";
}

// Units of a few tokens over two or three letters, each written one to four
// times, a copy now and then with one token changed: texts full of repeats
// and of near repeats that break off after a few tokens.
std::string nearRepeatText(std::mt19937& random, size_t tokens) {
  const std::string letters = random() % 2 == 0 ? "lr" : "lur";
  std::string text;
  for (size_t made = 0; made < tokens;) {
    std::vector<std::string> unit(1 + random() % 8);
    for (auto& token : unit) token = randomToken(random, letters, 0);
    for (auto copy = 1 + random() % 4; copy > 0; --copy) {
      for (const auto& token : unit) {
        text += random() % 12 == 0 ? randomToken(random, letters, 0) : token;
        ++made;
      }
    }
  }
  return text;
}

TEST(PackGroups, MatchesThePlainSearchOnNearRepeats) {
  std::mt19937 random(13);
  for (size_t round = 0; round < 3000; ++round) {
    expectSameAsPlainSearch(nearRepeatText(random, 1 + random() % 100));
  }
}

// A unit that repeats only as a whole: a "d" and then square-free moves
// without "d". Two copies hold no other repeat, since a repeat with one "d"
// in each half has the copies' length, and none can hold an odd number.
std::string markedUnit(size_t length) { return "d" + testsupport::squareFreeMoves(length - 1); }

TEST(PackGroups, ReachesTheLargestWindowSizes) {
  // A window of 1022 tokens, the largest, repeated: its pass is the only one
  // with a repeat of its size, after 1020 sizes without; the repeated pass
  // at 1022 is skipped too.
  const std::string unit = markedUnit(1022);
  std::string text = unit + unit + "dd";
  const GroupSearchCounts counts = packGroups(text, frozenClock);
  EXPECT_EQ(text, "2(" + unit + ")dd");
  EXPECT_EQ(counts.passesRun, 1u);
  EXPECT_EQ(counts.passesSkipped, 1021u);

  // The largest size is one below the bound: twice 10 moves and "d" give 21
  // characters and a bound of 10, so the repeat of size 10 is never tried;
  // with one more character it is.
  const std::string shortUnit = markedUnit(10);
  const struct {
    std::string in;
    std::string want;
  } edges[] = {
      {shortUnit + shortUnit + "d", shortUnit + shortUnit + "d"},
      {shortUnit + shortUnit + "dd", "2(" + shortUnit + ")dd"},
  };
  for (const auto& edge : edges) {
    text = edge.in;
    packGroups(text, frozenClock);
    EXPECT_EQ(text, edge.want);
  }
}

TEST(PackGroups, MatchesThePlainSearchOnLongTexts) {
  std::mt19937 random(17);
  const std::string unit = markedUnit(1100);
  for (const size_t size : {300u, 1021u, 1022u, 1023u}) {
    const std::string window = unit.substr(0, size);
    expectSameAsPlainSearch(window + window + "dd");
    // A copy that breaks off one token before its end, and one cut short.
    std::string changed = window;
    changed[size - 2] = 'd';
    expectSameAsPlainSearch(window + changed + "dd");
    expectSameAsPlainSearch(window + window.substr(0, size - 1));
    // Repeats of every size scattered over a long text.
    expectSameAsPlainSearch(window + nearRepeatText(random, size) + window + window);
  }
  for (int round = 0; round < 6; ++round) expectSameAsPlainSearch(nearRepeatText(random, 2500));
}

TEST(PackGroups, MatchesThePlainSearchOnCorpusSolutions) {
  const auto solutions = packingtest::corpusSolutions();
  ASSERT_FALSE(solutions.empty());
  for (const LetterCase letterCase : {LetterCase::lower, LetterCase::keep}) {
    for (size_t i = 0; i < solutions.size(); ++i) {
      std::string text = solutions[i];
      packRuns(text, {.space = kRemoved, .rowSeparator = kRemoved, .letterCase = letterCase});
      ASSERT_NO_FATAL_FAILURE(expectSameAsPlainSearch(text)) << "solution " << i;
    }
  }
}

TEST(PackGroups, MatchesThePlainSearchOnCorpusBoards) {
  const auto boards = packingtest::corpusDrawnBoards();
  ASSERT_FALSE(boards.empty());
  for (const char space : {'-', '_'}) {
    for (size_t i = 0; i < boards.size(); ++i) {
      std::string text = boards[i];
      packRuns(text, {.space = space, .rowSeparator = '|', .letterCase = LetterCase::keep});
      ASSERT_NO_FATAL_FAILURE(expectSameAsPlainSearch(text)) << "board " << i;
    }
  }
}

}  // namespace
