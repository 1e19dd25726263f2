/*
 * Splits, trims, compares, converts and fills in short texts, keeping no state between calls. The
 * number readers rest on ParseWhole: TryStrToInt adds the sign, the "$" form and the range test,
 * StrToInt turns its refusal into an exception, and HexToInt turns a failure into 0.
 */
#include "text/Strings.h"

#include "text/Errors.h"
#include "text/WholeNumber.h"

#include <cstdint>
#include <limits>

namespace {

bool IsDelimiter(char c, std::string_view delims) {
  return delims.find(c) != std::string_view::npos;
}

} // namespace

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

int WordCount(std::string_view text, std::string_view delims) {
  int count = 0;
  bool inWord = false;
  for (char c : text) {
    const bool delim = IsDelimiter(c, delims);
    // A word counts at its first character, so "~a~~b" split at "~" gives 2.
    if (!delim && !inWord) ++count;
    inWord = !delim;
  }
  return count;
}

std::string ExtractWord(int n, std::string_view text, std::string_view delims) {
  if (n < 1) return {};
  int count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsDelimiter(text[i], delims))
      ++i;
    if (i == text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && !IsDelimiter(text[i], delims))
      ++i;
    // With "a~~b", "~" and n = 2, "a" brings the count to 1, the next round skips both delimiters
    // and "b" is returned.
    if (++count == n) return std::string(text.substr(start, i - start));
  }
  return {};
}

std::string IntToHex(int value, int width) {
  static constexpr char digits[] = "0123456789ABCDEF";
  // Unsigned, so that the shift brings in zeros and the loop ends for a negative value too: -1
  // gives "FFFFFFFF".
  auto bits = static_cast<std::uint32_t>(value);
  std::string out;
  // The body runs before the test, so that 0 still gives one digit.
  do {
    out.insert(out.begin(), digits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), '0');
  return out;
}

bool TryStrToInt(std::string_view text, int& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The digits alone are read unsigned, so that a second sign is refused.
  if (!text.empty() && text.front() == '$') {
    // Hexadecimal: up to eight digits, taken as the 32-bit pattern.
    text.remove_prefix(1);
    if (text.size() > 8) return false;
    const auto bits = ParseWhole<std::uint32_t>(text, 16);
    if (!bits) return false;
    // The negation is unsigned and wraps instead of overflowing: "-$1" becomes the pattern
    // FFFFFFFF, which is -1.
    value = negative ? static_cast<int>(0u - *bits) : static_cast<std::int32_t>(*bits);
    return true;
  }
  const auto magnitude = ParseWhole<std::uint32_t>(text);
  if (!magnitude) return false;
  // Widened to 64 bits before the sign goes on, so that "-2147483648" passes the range test below
  // while "2147483648" is refused.
  const std::int64_t v = negative ? -std::int64_t{*magnitude} : std::int64_t{*magnitude};
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
  value = static_cast<int>(v);
  return true;
}

int StrToInt(std::string_view text) {
  int value = 0;
  if (!TryStrToInt(text, value))
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

int HexToInt(std::string_view text) {
  int value = 0;
  // A text with its own "$" may also carry a sign: "-$A" gives -10.
  if (text.find('$') != std::string_view::npos) return TryStrToInt(text, value) ? value : 0;
  // Read as "$" and the text would be, without making that text: the data
  // file's every byte comes through here.
  if (text.size() > 8) return 0;
  const auto bits = ParseWhole<std::uint32_t>(text, 16);
  return bits ? static_cast<std::int32_t>(*bits) : 0;
}

std::string IntToStr(int value) { return std::to_string(value); }

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    // '1' gives index 0. A character below '1' wraps to a huge index, but the digit test refuses
    // it first. With two values, "%3" fails the size test and is copied as it stands.
    const auto index = static_cast<std::size_t>(next - '1');
    if (text[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
      filled += values.begin()[index];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}
