// The plain and wide forms of the run packer must pack every text alike, fed
// whole or in pieces, into a buffer of their own or in place: the wide form
// takes 16 bytes at a time and hands blocks with line ends, digits and
// brackets to the plain steps, so runs that cross a block, a piece or a
// special byte are where the two could part.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "packing/run_packing.h"

using namespace mirrorix::internal;

namespace {

enum class Form { plain, wide };

const RunStyle kStyles[] = {
    {.space = kRemoved, .rowSeparator = kRemoved, .letterCase = LetterCase::keep},
    {.space = kRemoved, .rowSeparator = kRemoved, .letterCase = LetterCase::lower},
    {.space = '-', .rowSeparator = '|', .letterCase = LetterCase::keep},
    {.space = '_', .rowSeparator = '|', .letterCase = LetterCase::lower},
};

std::string describe(const RunStyle& style) {
  return "space " + std::to_string(int{style.space}) + " separator " + std::to_string(int{style.rowSeparator}) +
         (style.letterCase == LetterCase::lower ? " lowered" : " kept");
}

void feed(RunPacker& packer, Form form, const char* text, size_t length) {
#if defined(MIRRORIX_WIDE_RUN_PACKING)
  if (form == Form::wide) {
    packer.addWide(text, length);
    return;
  }
#endif
  (void)form;
  packer.addPlain(text, length);
}

// `text` packed by `form`, fed in pieces that end at `cuts` (ascending), into
// a buffer of exactly the text's size, where a store past the room the
// packer is promised shows under the sanitizers.
std::string packInPieces(Form form, const std::string& text, const std::vector<size_t>& cuts, RunStyle style) {
  std::vector<char> room(text.size());
  RunPacker packer(style, room.data());
  size_t start = 0;
  for (const size_t cut : cuts) {
    feed(packer, form, text.data() + start, cut - start);
    start = cut;
  }
  feed(packer, form, text.data() + start, text.size() - start);
  return {room.data(), static_cast<size_t>(packer.finish() - room.data())};
}

// `text` packed by `form` in place, fed whole, as packRuns packs.
std::string packInPlace(Form form, std::string text, RunStyle style) {
  RunPacker packer(style, text.data());
  feed(packer, form, text.data(), text.size());
  text.resize(static_cast<size_t>(packer.finish() - text.data()));
  return text;
}

// Both forms against each other, whole, in place and cut at `cuts`.
void expectFormsAgree(const std::string& text, const std::vector<size_t>& cuts = {}) {
  for (const RunStyle& style : kStyles) {
    const std::string want = packInPieces(Form::plain, text, {}, style);
    std::string packed = text;
    packRuns(packed, style);
    ASSERT_EQ(packed, want) << describe(style) << " text: " << text;
    ASSERT_EQ(packInPieces(Form::wide, text, {}, style), want) << describe(style) << " text: " << text;
    ASSERT_EQ(packInPlace(Form::wide, text, style), want) << describe(style) << " text: " << text;
    if (!cuts.empty()) {
      ASSERT_EQ(packInPieces(Form::plain, text, cuts, style), want) << describe(style) << " text: " << text;
      ASSERT_EQ(packInPieces(Form::wide, text, cuts, style), want) << describe(style) << " text: " << text;
    }
  }
}

std::string runs(std::initializer_list<std::pair<size_t, char>> items) {
  std::string text;
  for (const auto& [count, ch] : items) text.append(count, ch);
  return text;
}

#if defined(MIRRORIX_WIDE_RUN_PACKING)

TEST(RunPackerForms, WideFormPacksWhatPackRunsPacks) {
  // What the wide form makes of texts long enough for blocks, checked
  // against the packed text itself and not only against the plain form.
  struct Case {
    std::string in;
    RunStyle style;
    std::string want;
  };
  const RunStyle solution{.space = kRemoved, .rowSeparator = kRemoved, .letterCase = LetterCase::lower};
  const RunStyle board{.space = '-', .rowSeparator = '|', .letterCase = LetterCase::keep};
  const Case cases[] = {
      {runs({{15, 'l'}, {2, 'u'}, {3, 'r'}, {9, 'd'}, {10, 'L'}}), solution, "15luu3r9d10l"},
      {"lLuUrRdDlLuUrRdDlL", solution, "lluurrddlluurrddll"},
      {"luRDluRDluRDluRDlu", solution, "lurdlurdlurdlurdlu"},
      {"@AZ[`az{@AZ[`az{@A", solution, "@az[`az{@az[`az{@a"},
      {"lu rd lu rd lu rd lu", solution, "lurdlurdlurdlu"},
      {"#   #   #   #   #   \r\n#######\r\n", board, "#3-#3-#3-#3-#|7#"},
      {"#               \r\n", board, "#"},
      {runs({{16, 'l'}, {1, '\n'}, {16, 'l'}}), solution, "16l16l"},
      {runs({{16, 'l'}, {1, '3'}, {16, 'l'}}), solution, "16l316l"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(packInPieces(Form::wide, c.in, {}, c.style), c.want) << "text: " << c.in;
    EXPECT_EQ(packInPlace(Form::wide, c.in, c.style), c.want) << "text: " << c.in;
  }
}

#endif

TEST(RunPackerForms, RunsAcrossBlocksAndPieces) {
  std::vector<std::string> texts;
  // Runs of the lengths where the written form changes (2, 3, 9, 10), ending
  // at and around every block boundary.
  for (const size_t length : {size_t{1}, size_t{2}, size_t{3}, size_t{9}, size_t{10}, size_t{16}, size_t{17}, size_t{31}, size_t{32}, size_t{33}}) {
    for (size_t lead = 0; lead < 20; ++lead) {
      texts.push_back(runs({{lead, 'u'}, {length, 'L'}, {length, 'l'}, {2, 'r'}, {length, ' '}, {20, 'd'}}));
    }
  }
  // Long runs of letters that map alike and of removed bytes.
  texts.push_back(runs({{40, 'L'}, {40, 'l'}, {40, ' '}, {40, '\0'}, {40, 'r'}}));
  texts.push_back(runs({{17, '-'}, {17, ' '}, {3, '\r'}, {17, '|'}, {3, '\n'}, {17, '|'}}));
  for (const std::string& text : texts) {
    std::vector<size_t> cuts;
    for (size_t cut = 5; cut < text.size(); cut += 7) cuts.push_back(cut);
    expectFormsAgree(text, cuts);
    for (size_t cut = 0; cut <= text.size(); ++cut) expectFormsAgree(text, {cut});
  }
}

TEST(RunPackerForms, EveryByteValueAtEveryPosition) {
  // Each byte value at each position of a short piece (taken as one block
  // made of two overlapping words) and of two blocks and a tail, among runs
  // of a letter, of its other case, of spaces or of line ends, where a
  // wrong map, a missed special byte or a run start counted twice would show.
  for (const size_t size : {size_t{8}, size_t{12}, size_t{37}}) {
    for (const char neighbour : {'l', 'L', ' ', '\n', '-', '3'}) {
      for (size_t position = 0; position < size; ++position) {
        for (int value = 0; value < 256; ++value) {
          std::string text(size, neighbour);
          text[position] = static_cast<char>(value);
          expectFormsAgree(text);
          if (HasFailure()) return;
        }
      }
    }
  }
}

TEST(RunPackerForms, RandomTexts) {
  // Texts made of runs of the bytes the packer treats apart (letters of
  // both cases, spaces and what replaces them, line ends, digits, brackets,
  // removed bytes, bytes above 127), mostly short runs as in solutions,
  // fed in random pieces.
  std::mt19937 random(3316);
  const char alphabet[] = "lLuUrRdD     --__||\r\n\n09()\x80\xff\0#$.@*+";
  for (int round = 0; round < 3000 && !HasFailure(); ++round) {
    std::string text;
    const size_t runCount = random() % 40;
    for (size_t i = 0; i < runCount; ++i) {
      const size_t length = random() % 8 == 0 ? random() % 24 : 1 + random() % 2;
      text.append(length, alphabet[random() % (sizeof alphabet - 1)]);
    }
    std::vector<size_t> cuts;
    for (size_t at = random() % 24; at < text.size(); at += 1 + random() % 24) cuts.push_back(at);
    expectFormsAgree(text, cuts);
  }
}

}  // namespace
