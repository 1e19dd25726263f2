/*
 * Checks the text helpers against tables of inputs and exact results: splitting into words,
 * trimming, and conversion to and from numbers. The two number readers answer bad text
 * differently: HexToInt gives 0, while StrToInt throws EConvertError with the text quoted in its
 * message. The tests share no state, so they can run in any order.
 */
#include "text/Errors.h"
#include "text/Strings.h"

#include <gtest/gtest.h>

TEST(Strings, WordCountAndExtractWord) {
  struct Case {
    const char* text;
    const char* delims;
    int count;
    std::vector<std::string> words;
  };
  // A run of delimiters separates once and those at either end make no empty words: "a,,b," has
  // two words. Each character of delims separates by itself, and blanks stay part of a word.
  const Case cases[] = {
      {"", "~", 0, {}},
      {"~~~", "~", 0, {}},
      {"Group~Name", "~", 2, {"Group", "Name"}},
      {"~Only", "~", 1, {"Only"}},
      {"A~~B", "~", 2, {"A", "B"}},
      {"a,,b,", ",", 2, {"a", "b"}},
      {"B_3_1", "_", 3, {"B", "3", "1"}},
      {" x ; y ", ";,", 2, {" x ", " y "}},
      {"1,2;3,4", ";,", 4, {"1", "2", "3", "4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WordCount(c.text, c.delims), c.count);
    for (std::size_t i = 0; i < c.words.size(); ++i)
      EXPECT_EQ(ExtractWord(static_cast<int>(i) + 1, c.text, c.delims), c.words[i]);
    // Words are numbered from 1, so these are the nearest numbers outside on both sides.
    EXPECT_EQ(ExtractWord(0, c.text, c.delims), "");
    EXPECT_EQ(ExtractWord(c.count + 1, c.text, c.delims), "");
  }
}

TEST(Strings, TrimRemovesOnlySpaces) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("\t1 "), "\t1");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks(""), "");
}

// Every character against the digits, so that the neighbours of each
// range ('/', ':', '@', 'G', '`', 'g') and bytes above 127 count as none.
TEST(Strings, HexDigitOfEveryCharacter) {
  const std::string digits = "0123456789abcdef";
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    // 'A' is 65, and 65 + 32 = 97 is 'a', found at index 10.
    const char folded = static_cast<char>(code >= 'A' && code <= 'Z' ? code + 32 : code);
    const auto at = digits.find(folded);
    const int expected = at == std::string::npos ? -1 : static_cast<int>(at);
    EXPECT_EQ(HexDigit(c), expected) << "code " << code;
  }
}

TEST(Strings, IntToHexPadsUpperCase) {
  EXPECT_EQ(IntToHex(0, 2), "00");
  EXPECT_EQ(IntToHex(10, 2), "0A");
  EXPECT_EQ(IntToHex(255, 2), "FF");
  EXPECT_EQ(IntToHex(0x1ABC, 2), "1ABC");
  // The width is only a minimum, and a negative number shows its full 32-bit two's complement
  // pattern.
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
}

TEST(Strings, HexToIntTable) {
  struct Case {
    const char* text;
    int value;
  };
  // One wrong character spoils the whole text: "1$" gives 0, not 1.
  const Case cases[] = {
      {"FF", 255}, {"ff", 255}, {"0a", 10}, {"$1F", 31}, {"7", 7},   {"", 0},  {"G1", 0},
      {"$", 0},    {"1$", 0},   {"-1", 0},  {" 1", 0},   {"12", 18}, {"Z", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HexToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Strings, StrToIntAcceptsSignsAndHexAndRejectsTheRest) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt("-7"), -7);
  EXPECT_EQ(StrToInt("+3"), 3);
  EXPECT_EQ(StrToInt("$10"), 16);
  EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
  for (const char* bad :
       {"", "12a", "a", "-", "1 2", "2147483648", "$", "1.5", "+-5", "--5", "-$-1", "$123456789"}) {
    try {
      StrToInt(bad);
      // Reached only when nothing was thrown; it records the failure and lets the loop go on to
      // the remaining texts.
      ADD_FAILURE() << "no error for \"" << bad << '"';
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid integer value");
    }
  }
}
