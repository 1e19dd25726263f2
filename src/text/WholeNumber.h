#pragma once
// Reading a whole number that makes up a whole text: the one parser of
// decimal digits that every reader of numbers shares, so that none of them
// grows its own loop with its own overflow.
#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>
#include <system_error>

// The text as a number of type T in the base (decimal unless told): one or
// more digits, leading zeros allowed, with a leading '-' when T is signed;
// hexadecimal digits in either case. Nothing for an empty text, a '+', a
// space, a "0x", anything after the digits or a value beyond T's range.
template <std::integral T> std::optional<T> ParseWhole(std::string_view text, int base = 10) {
  T value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}
