// gyredat: the data file tool.
//   gyredat decode FILE        prints the plain entries of an enciphered file
//   gyredat encode PLAIN OUT   enciphers a plain entry list into OUT
// In PLAIN, blank lines and lines starting with "#" are notes and are left
// out; the check entry is added last when the list lacks it, so that a
// file cut short anywhere loses it and reads as not valid.
#include "store/DataFile.h"
#include "text/Errors.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

int Usage() {
  std::cerr << "usage: gyredat decode FILE\n"
               "       gyredat encode PLAIN OUT\n";
  return 2;
}

std::vector<std::string> ReadPlainEntries(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EInOutError("cannot read " + path);
  std::vector<std::string> lines;
  bool hasCheck = false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    if (line == TEncriptor::CheckText + "=" + TEncriptor::CheckText) hasCheck = true;
    lines.push_back(line);
  }
  if (!hasCheck) lines.push_back(TEncriptor::CheckText + "=" + TEncriptor::CheckText);
  return lines;
}

int Decode(const std::string& path) {
  TEncriptor store(path, true);
  for (const auto& line : store.Entries())
    std::cout << line << '\n';
  if (!store.Loaded()) {
    std::cerr << "gyredat: " << path << " has no valid check entry\n";
    return 1;
  }
  return 0;
}

int Encode(const std::string& plain, const std::string& out) {
  auto lines = ReadPlainEntries(plain);
  {
    // The store only rewrites files that exist.
    std::ofstream create(out, std::ios::binary | std::ios::trunc);
    if (!create) throw EInOutError("cannot create " + out);
  }
  TEncriptor store(out, true);
  store.SetEntries(std::move(lines));
  store.Save(true);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "decode" && argc == 3) return Decode(argv[2]);
    if (verb == "encode" && argc == 4) return Encode(argv[2], argv[3]);
    return Usage();
  } catch (const std::exception& e) {
    std::cerr << "gyredat: " << e.what() << '\n';
    return 1;
  }
}
