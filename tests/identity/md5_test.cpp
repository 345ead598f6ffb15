// Our MD5 against the test suite of RFC 1321 and, where the system has one,
// against md5sum on texts of every length around the block boundaries.
#include "identity/md5.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "mirrorix/identity.h"
#include "support/temp_dir.h"

using namespace mirrorix::internal;

namespace {

std::string hexOf(const mirrorix::internal::Md5Digest& digest) {
  std::string hex;
  for (const uint8_t byte : digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

TEST(Md5, SuiteOfRfc1321) {
  const struct {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(hexOf(mirrorix::internal::md5(c.text)), c.digest) << '"' << c.text << '"';
}

TEST(Md5, PrefixIsTheFirstEightBytesMostSignificantFirst) {
  EXPECT_EQ(mirrorix::internal::md5Prefix("abc"), 0x900150983cd24fb0U);
  EXPECT_EQ(mirrorix::idDigits(mirrorix::internal::md5Prefix("")), "D41D8CD98F00B204");
}

// Texts of 0 to 200 bytes cross the lengths where the padding takes a second
// block (56) and where whole blocks come before it (64, 128).
TEST(Md5, AgreesWithTheSystemMd5sum) {
  if (std::system("md5sum --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no md5sum on this system";
  const testsupport::TempDir dir;
  std::string text;
  for (size_t length = 0; length <= 200; ++length) {
    const std::string file = dir.file("text", text);
    const std::string command = "md5sum < '" + file + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[64] = {};
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    pclose(pipe);
    EXPECT_EQ(hexOf(mirrorix::internal::md5(text)), std::string(line, 32)) << "length " << length;
    text += static_cast<char>('!' + (length * 7) % 90);
  }
}

// Four texts of one length at once: each lane as the single digest, over
// lengths that end in every position of a block and of the padding.
TEST(Md5, FourLanesAgreeWithOneAtATime) {
  std::mt19937 random(7);
  for (size_t size = 0; size <= 200; ++size) {
    std::array<std::string, 4> texts;
    for (std::string& text : texts) {
      for (size_t i = 0; i < size; ++i) text.push_back(static_cast<char>(random()));
    }
    const std::array<uint64_t, 4> lanes = mirrorix::internal::md5Prefix4({texts[0], texts[1], texts[2], texts[3]});
    for (size_t lane = 0; lane < 4; ++lane) EXPECT_EQ(lanes[lane], mirrorix::internal::md5Prefix(texts[lane])) << size << " " << lane;
  }
}

}  // namespace
