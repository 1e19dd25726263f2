// libFuzzer entry for the data file reader: any bytes in place of Gyre.dat.
// Reading never crashes or hangs; typed reads raise nothing but the
// conversion error; and what was read is written back and read again
// unchanged, line for line.
#include "store/DataFile.h"
#include "text/Errors.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

void Require(bool promise) {
  if (!promise) __builtin_trap();
}

// One file in a folder of this process, written anew for every input.
const std::string& DataFile() {
  static const std::string path = [] {
    char folder[] = "/tmp/fuzz_datafile.XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    static const std::string keep(folder);
    std::atexit([] {
      unlink((keep + "/Gyre.dat").c_str());
      unlink((keep + "/Gyre.dat.new").c_str());
      rmdir(keep.c_str());
    });
    return keep + "/Gyre.dat";
  }();
  return path;
}

std::string EntryName(const std::string& line) { return line.substr(0, line.find('=')); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string stored(reinterpret_cast<const char*>(bytes), size);
  {
    std::ofstream out(DataFile(), std::ios::binary | std::ios::trunc);
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
  }
  std::vector<std::string> entries;
  try {
    TEncriptor store(DataFile(), true);
    entries = store.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string& line = entries[i];
      Require(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
      // Reads search from the top: a sample of names keeps each input quick.
      if (i >= 64) continue;
      const std::string name = EntryName(line);
      (void)store.ReadString(name);
      (void)store.ReadBool(name);
      try {
        (void)store.ReadInteger(name);
      } catch (const EConvertError&) {
      }
    }
    // A setting changed and saved, as the options dialog does.
    store.WriteInteger("DELTAMOVE", 5);
    Require(store.Save(true));
  } catch (const EInOutError&) {
    Require(size > (4u << 20)); // only a file far too large for a data file is refused
    return 0;
  }
  // The first DELTAMOVE entry (any letter case) holds 5; nothing else changed.
  std::vector<std::string> expected = entries;
  auto first = std::find_if(expected.begin(), expected.end(), [](const std::string& line) {
    if (line.find('=') == std::string::npos) return false;
    std::string name = EntryName(line);
    for (char& c : name)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "DELTAMOVE";
  });
  if (first == expected.end())
    expected.push_back("DELTAMOVE=5");
  else if (first->substr(first->find('=') + 1) != "5")
    *first = "DELTAMOVE=5";
  const TEncriptor reread(DataFile(), true);
  Require(reread.Entries() == expected);
  Require(reread.ReadInteger("DELTAMOVE") == 5);
  return 0;
}
