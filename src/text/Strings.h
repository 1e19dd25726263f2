#pragma once
// Small text routines shared by the catalogue, the control and menu item
// names and the data file cipher. All positions are 1-based.
#include <initializer_list>
#include <string>
#include <string_view>

// Removes the space character (only code 32) from both ends.
std::string TrimBlanks(std::string_view text);

// The letter in lower case when it is one of A to Z, else the character as
// it is: the same in every locale, unlike std::tolower (under a Turkish
// locale 'I' is not the capital of 'i').
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// True when the texts differ at most in the case of the letters A to Z.
bool SameTextAscii(std::string_view a, std::string_view b);

// Number of maximal runs of characters not in `delims`; leading, trailing
// and repeated delimiters make no empty words.
int WordCount(std::string_view text, std::string_view delims);

// The n-th such run, or the empty text when n is outside 1..WordCount.
std::string ExtractWord(int n, std::string_view text, std::string_view delims);

// The value 0..15 of one hexadecimal digit, in either case; -1 for any
// other character.
int HexDigit(char c);

// Upper-case hexadecimal digits of the value (two's complement for a
// negative one), padded with zeros to at least `width` digits.
std::string IntToHex(int value, int width);

// The text read as a hexadecimal number, with a "$" put in front unless it
// already holds one; anything that is not a valid number gives 0.
int HexToInt(std::string_view text);

// A whole number: optional sign, decimal digits or "$" and hexadecimal
// digits. Anything else raises EConvertError
// "'<text>' is not a valid integer value".
int StrToInt(std::string_view text);

// The same, but answers false instead of raising.
bool TryStrToInt(std::string_view text, int& value);

// Decimal text of a number.
std::string IntToStr(int value);

// The text with "%1", "%2", ... replaced by the values, in one pass (a
// value that itself holds "%2" is not filled in again).
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values);
