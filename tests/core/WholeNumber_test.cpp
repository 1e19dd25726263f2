/*
 * Checks that ParseWhole gives a number only when the entire text is one and fits the type asked
 * for, and nullopt otherwise. One table reads each text both as int and as a 32-bit unsigned
 * number, so their limits show side by side.
 */
#include "text/WholeNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

TEST(WholeNumber, TakesTheWholeTextOrNothing) {
  struct Case {
    std::string_view text;
    std::optional<int> asInt;
    std::optional<std::uint32_t> asUnsigned;
  };
  // 2147483648 is one too many for int but fits the unsigned type; 4294967296, 2^32, fits neither.
  const Case cases[] = {
      {"0", 0, 0u},
      {"007", 7, 7u},
      {"-12", -12, std::nullopt},
      {"2147483647", 2147483647, 2147483647u},
      {"2147483648", std::nullopt, 2147483648u},
      {"-2147483648", -2147483647 - 1, std::nullopt},
      {"4294967296", std::nullopt, std::nullopt},
      {"99999999999999999999999", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"12a", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseWhole<int>(c.text), c.asInt) << '"' << c.text << '"';
    EXPECT_EQ(ParseWhole<std::uint32_t>(c.text), c.asUnsigned) << '"' << c.text << '"';
  }
  // Above 2^32, so a reading cut to 32 bits would show.
  EXPECT_EQ(ParseWhole<std::int64_t>("8640000000"), 8640000000);
  EXPECT_EQ(ParseWhole<std::uint32_t>("fFfFfFfF", 16), 0xFFFFFFFFu);
  // Base 16 takes bare digits only: the prefix makes the text invalid instead of ending it at 0.
  EXPECT_EQ(ParseWhole<std::uint32_t>("0x1A", 16), std::nullopt);
  EXPECT_EQ(ParseWhole<std::uint32_t>("g", 16), std::nullopt);
}

} // namespace
