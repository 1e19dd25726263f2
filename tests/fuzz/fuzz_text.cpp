// libFuzzer entry for the text routines: hex to integer, the whole-number
// reader and the word routines, over any bytes. Each result is checked
// against what the routine promises; a broken promise stops the run.
#include "text/Errors.h"
#include "text/Strings.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Require(bool promise) {
  if (!promise) __builtin_trap();
}

bool IsDecimal(std::string_view text) {
  std::size_t i = text.size() > 0 && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

void CheckNumber(std::string_view text) {
  int value = 0;
  const bool valid = TryStrToInt(text, value);
  // StrToInt agrees, raising the conversion error exactly when invalid.
  bool raised = false;
  int parsed = 0;
  try {
    parsed = StrToInt(text);
  } catch (const EConvertError& e) {
    raised = true;
    // The message is a C string: a NUL in the text ends it there.
    const std::string message = "'" + std::string(text) + "' is not a valid integer value";
    Require(e.what() == message.substr(0, message.find('\0')));
  }
  Require(raised != valid);
  Require(!valid || parsed == value);
  if (valid) {
    int again = 0;
    Require(TryStrToInt(IntToStr(value), again) && again == value);
  }
  // Plain decimal text: the value an independent reader gives.
  if (IsDecimal(text) && text.size() < 30) {
    const std::string_view digits = text[0] == '+' ? text.substr(1) : text;
    std::int64_t wide = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), wide);
    const bool fits = error == std::errc() && end == digits.data() + digits.size() &&
                      wide >= INT32_MIN && wide <= INT32_MAX;
    Require(valid == fits);
    if (fits) Require(value == static_cast<int>(wide));
  }
  // Hex to integer never raises; 0 for anything that is not hexadecimal.
  (void)HexToInt(text);
}

void CheckWords(std::string_view text, std::string_view delims) {
  const int count = WordCount(text, delims);
  Require(count >= 0 && static_cast<std::size_t>(count) <= (text.size() + 1) / 2 + 1);
  Require(ExtractWord(0, text, delims).empty());
  Require(ExtractWord(count + 1, text, delims).empty());
  // The words, in order, are the text without its delimiters.
  std::string joined, expected;
  for (int n = 1; n <= count; ++n) {
    const std::string word = ExtractWord(n, text, delims);
    Require(!word.empty() && word.find_first_of(delims) == std::string::npos);
    joined += word;
  }
  for (char c : text)
    if (delims.find(c) == std::string_view::npos) expected += c;
  Require(joined == expected);
  for (int n = 1; n <= count && n <= 4; ++n)
    CheckNumber(ExtractWord(n, text, delims));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  CheckNumber(text);

  const std::string trimmed = TrimBlanks(text);
  Require(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '));
  Require(text.find(trimmed) != std::string_view::npos);

  // The delimiter sets the program uses: catalogue lists, puzzle entries,
  // control names, and a mixed one.
  for (std::string_view delims : {",", ";", "_", "~", " ,;~"})
    CheckWords(text, delims);

  // Integer to hex and back, for the value the first bytes make.
  if (size >= 5) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
      bits = bits << 8 | bytes[i];
    const int value = static_cast<int>(bits);
    const int width = bytes[4] % 9; // a hexadecimal int has at most 8 digits
    const std::string hex = IntToHex(value, width);
    Require(hex.size() >= static_cast<std::size_t>(width) && hex.size() <= 8);
    Require(HexToInt(hex) == value);
  }
  return 0;
}
