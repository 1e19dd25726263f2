/*
 * Makes the files that tests work on: temporary folders, and data files built from lists of
 * "NAME=value" lines. EntriesWith takes the shipped entries and edits them; WriteDataFile
 * enciphers such a list and hands the bytes to WriteBytes. A missing or invalid source file
 * throws, so a test stops there instead of going on with wrong entries. ReadBytes does not throw
 * for a file it cannot open: it gives an empty string.
 */
#include "core/TestData.h"

#include "store/DataFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testdata {

TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = fs::temp_directory_path() / ("gyrandel-test-" + std::to_string(rd()));
    // Gives false for a folder that already exists, so a name in use leads to another number and
    // no existing folder is taken over and later deleted.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  // A folder inside gets its rights back before the loop's next step descends into it, so one made
  // unreadable is walked too.
  std::error_code ec;
  // Make everything writable again so that read-only fixtures go too.
  for (auto& entry : fs::recursive_directory_iterator(path_, ec))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string CheckLine() { return TEncriptor::CheckText + "=" + TEncriptor::CheckText; }

std::vector<std::string> ShippedEntries() {
  TEncriptor store(std::string(GYRE_SHARE_DIR) + "/Gyre.dat", true);
  if (!store.Loaded()) throw std::runtime_error("the shipped Gyre.dat is not valid");
  return store.Entries();
}

std::vector<std::string> FirstReleaseEntries() {
  // Its plain source, as the build enciphers it: without the notes and
  // blank lines, with the check entry.
  std::ifstream in(std::string(GYRE_SOURCE_DIR) + "/tests/fixtures/datafiles/Gyre-1.0.txt");
  if (!in) throw std::runtime_error("the first release's data file source is missing");
  std::vector<std::string> entries{CheckLine()};
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') entries.push_back(line);
  return entries;
}

namespace {
std::string NameOf(const std::string& line) {
  // Without a '=' find gives npos and substr keeps the whole line, so a bare name works as well:
  // "DeltaMove" and "DELTAMOVE=5" both give "DELTAMOVE".
  std::string name = line.substr(0, line.find('='));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}
} // namespace

std::vector<std::string> EntriesWith(const std::vector<std::string>& changes,
                                     const std::vector<std::string>& removals) {
  auto entries = ShippedEntries();
  // Removals come first, so a name in both lists loses its old line and its change is added at the
  // end.
  for (const auto& removal : removals) {
    const std::string name = NameOf(removal);
    std::erase_if(entries, [&](const std::string& line) { return NameOf(line) == name; });
  }
  for (const auto& change : changes) {
    const std::string name = NameOf(change);
    // A changed entry keeps its place in the file; of several with one name only the first is
    // replaced.
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const std::string& line) { return NameOf(line) == name; });
    if (it != entries.end())
      *it = change;
    else
      entries.push_back(change);
  }
  return entries;
}

void WriteDataFile(const std::string& path, const std::vector<std::string>& entries) {
  WriteBytes(path, TEncriptor::Encipher(entries));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream failed too, so this also catches a path that cannot be opened.
  if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace testdata
