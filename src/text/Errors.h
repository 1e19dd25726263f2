#pragma once
// The two kinds of failure the program raises: a number that cannot be
// parsed, and a file that cannot be read or written.
#include <stdexcept>
#include <string>

class EConvertError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class EInOutError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
