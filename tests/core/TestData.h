#pragma once
// Shared test fixtures: temporary folders and data files made for a test.
#include <filesystem>
#include <string>
#include <vector>

namespace testdata {

// A fresh folder that is removed again with everything in it.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

// The check entry's line, which marks a valid data file.
std::string CheckLine();

// The plain entries of the shipped data file, check entry included.
std::vector<std::string> ShippedEntries();

// The entries of the data file as shipped with the first release, before
// any text was added: what a player's long-kept copy may still hold.
std::vector<std::string> FirstReleaseEntries();

// The shipped entries with some replaced or added ("NAME=value") and some
// removed (by name, any case).
std::vector<std::string> EntriesWith(const std::vector<std::string>& changes,
                                     const std::vector<std::string>& removals = {});

// Writes an enciphered data file with these entries.
void WriteDataFile(const std::string& path, const std::vector<std::string>& entries);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

} // namespace testdata
