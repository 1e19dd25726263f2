// The table of the player's settings: what a missing, empty, out-of-range
// or malformed stored value gives, and what a write stores.
#include "store/Settings.h"
#include "text/Errors.h"

#include "core/TestData.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Stored {
  const TSetting& setting;
  const char* line; // nullptr: no entry at all
  // read is the stored number as it stands and clamped the same number brought into the setting's
  // range, so DELTAMOVE=40 gives 40 and 17.
  int read, clamped;
};

class SettingsTable : public ::testing::Test {
protected:
  // A null line writes a file with no entries, which differs from an entry with nothing after its
  // equals sign.
  TEncriptor StoreWith(const char* line) {
    testdata::WriteDataFile(dir_.File("Gyre.dat"),
                            line ? std::vector<std::string>{line} : std::vector<std::string>{});
    return TEncriptor(dir_.File("Gyre.dat"), true);
  }
  testdata::TempDir dir_;
};

} // namespace

TEST_F(SettingsTable, ReadsDefaultsClampsAndKeepsRawValues) {
  // A default may lie outside the range: LASTPUZZLE without an entry reads 0 but clamps to 1. The
  // $ marks hexadecimal, so $39 is 3 * 16 + 9 = 57.
  const Stored cases[] = {
      {Settings::DELTAMOVE, nullptr, 1, 1},        {Settings::DELTAMOVE, "DELTAMOVE=", 1, 1},
      {Settings::DELTAMOVE, "DELTAMOVE=0", 0, 1},  {Settings::DELTAMOVE, "deltamove=40", 40, 17},
      {Settings::SMOOTH, "SMOOTH=-5", -5, 1},      {Settings::SMOOTH, "SMOOTH=$39", 57, 57},
      {Settings::FISHSIZE, "FISHSIZE=20", 20, 32}, {Settings::FISHSIZE, "FISHSIZE=90", 90, 64},
      {Settings::WINPOS, "WINPOS=-7", -7, -1},     {Settings::LEFT, "LEFT=-700", -700, -700},
      {Settings::LASTGAME, "LASTGAME=1", 1, 1},    {Settings::LASTGAME, "LASTGAME=yes", 0, 0},
      {Settings::LASTPUZZLE, nullptr, 0, 1},       {Settings::HINTENABLED, nullptr, 0, 0},
  };
  for (const Stored& c : cases) {
    // A null line cannot become a string, so the trace names the setting instead.
    SCOPED_TRACE(c.line ? c.line : std::string("no ") + c.setting.Entry);
    const TEncriptor store = StoreWith(c.line);
    EXPECT_EQ(c.setting.Read(store), c.read);
    EXPECT_EQ(c.setting.ReadClamped(store), c.clamped);
  }
  // Malformed text in a number throws, while the flag LASTGAME=yes above just reads 0.
  EXPECT_THROW(Settings::SMOOTH.Read(StoreWith("SMOOTH=12ms")), EConvertError);
}

TEST_F(SettingsTable, WritesNumbersAndFlagsUnderTheirEntriesOnce) {
  TEncriptor store = StoreWith(nullptr);
  Settings::LEFT.Write(store, -12);
  // A flag is stored as 1 for the nonzero 5, not as the number passed.
  Settings::HINTENABLED.Write(store, 5);
  EXPECT_EQ(store.ReadString("LEFT"), "-12");
  EXPECT_EQ(store.ReadString("HINTENABLED"), "1");
  std::set<std::string> names;
  for (const TSetting& s : Settings::All) {
    // insert reports false for a name already in the set, which catches two settings sharing one
    // entry.
    EXPECT_TRUE(names.insert(s.Entry).second) << s.Entry << " declared twice";
    EXPECT_LE(s.Min, s.Max) << s.Entry;
  }
}
