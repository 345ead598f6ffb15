#include "packing/group_packing.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "packing/corpus_solutions.h"
#include "packing/run_packing.h"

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
      // The counter wraps: from 2^32 - 101 to 900 counts as 1000 ms, to 901 as 1001.
      {{UINT32_MAX - 100, 900}, "3(uL)3(rllu)rd"},
      {{UINT32_MAX - 100, 901}, "uLuLuLrllurllurllurd"},
      {{UINT32_MAX - 100, UINT32_MAX, 901}, "3(uL)rllurllurllurd"},
  };
  for (const auto& c : cases) {
    ScriptedClock::start(c.clock);
    std::string text = "uLuLuLrllurllurllurd";
    packGroups(text, ScriptedClock::read);
    EXPECT_EQ(text, c.want) << "clock readings: " << c.clock.size();
  }
}

TEST(PackGroups, ReadsTheClockOnceAtTheStartAndOnceBeforeEachPass) {
  // B is 10: passes at sizes 2, 2 (after one pack), 3, 4, 4 (after one pack).
  // The text is then 3(uL)3(rllu)rd, four tokens: no window of 5 or more
  // tokens has room for a copy, so the passes at sizes 5 to 9 are not run.
  ScriptedClock::start({0});
  std::string text = "uLuLuLrllurllurllurd";
  packGroups(text, ScriptedClock::read);
  EXPECT_EQ(text, "3(uL)3(rllu)rd");
  EXPECT_EQ(ScriptedClock::next, 6u);
}

// The search written plainly, as the steps read: the window's end is kept by
// stepping over tokens, copies are compared with string compares. The packer
// must give the same text.
std::string packGroupsPlainly(std::string text) {
  const size_t half = text.size() / 2;
  const size_t bound = half >= 1024 ? 1023 : half;
  if (bound <= 2) return text;
  size_t size = 2;
  for (;;) {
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
    if (packs >= size + 1) return text;
    size = size + 1 - packs;
    if (size >= bound) return text;
  }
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
    if (alphabet.size() >= 4 && alphabet.find('(') == std::string::npos) packRuns(text, 0, 0, false);
    std::string packed = text;
    packGroups(packed, frozenClock);
    ASSERT_EQ(packed, packGroupsPlainly(text)) << "input: " << text;
  }
}

TEST(PackGroups, MatchesThePlainSearchOnCorpusSolutions) {
  MIRRORIX_REQUIRE_CORPUS();
  const auto solutions = packingtest::corpusSolutions();
  ASSERT_FALSE(solutions.empty());
  for (size_t i = 0; i < solutions.size(); ++i) {
    std::string text = solutions[i];
    packRuns(text, 0, 0, true);
    std::string packed = text;
    packGroups(packed, frozenClock);
    ASSERT_EQ(packed, packGroupsPlainly(text)) << "solution " << i;
  }
}

}  // namespace
