#include "store/Catalogue.h"
#include "text/Errors.h"
#include "text/Strings.h"

#include "core/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using testdata::TempDir;

namespace {

// Group 1 in the order LoadCatalogue reads it (GROUPINGMENU is the flag).
struct NumberEntry {
  const char* name;
  int* value;
};
const NumberEntry Numbers[] = {
    {"BORDERSIZE", &Gyre::BORDERSIZE},
    {"RNDPERCENT", &Gyre::RNDPERCENT},
    {"RNDCOEFICIENT", &Gyre::RNDCOEFICIENT},
    {"BPHEIGHT", &Gyre::BPHEIGHT},
    {"BTNLEFT", &Gyre::BTNLEFT},
    {"BTNHEIGHT", &Gyre::BTNHEIGHT},
    {"BTNWIDTH", &Gyre::BTNWIDTH},
    {"HLPWNDWDTH", &Gyre::HLPWNDWDTH},
    {"HLPWNDHGHT", &Gyre::HLPWNDHGHT},
    {"DUALMSGSTRGHGT", &Gyre::DUALMSGSTRGHGT},
    {"TURNHINTCOUNT", &Gyre::TURNHINTCOUNT},
    {"HLPWND_KX", &Gyre::HLPWND_KX},
    {"HLPWND_KY", &Gyre::HLPWND_KY},
};
// GROUPINGMENU is read third, between RNDPERCENT and RNDCOEFICIENT.
constexpr std::size_t FlagPosition = 2;

struct TextEntry {
  const char* name;
  std::string* value;
};
const TextEntry Texts[] = {
    {"OPENTTL", &Gyre::OPENTTL},
    {"ALTINETTL", &Gyre::ALTINETTL},
    {"PRIMINETTL", &Gyre::PRIMINETTL},
    {"HINTTTL", &Gyre::HINTTTL},
    {"PUZZLE1", &Gyre::PUZZLE1},
    {"PUZZLE2", &Gyre::PUZZLE2},
    {"PUZZLE3", &Gyre::PUZZLE3},
    {"PUZZLE4", &Gyre::PUZZLE4},
    {"PUZZLE5", &Gyre::PUZZLE5},
    {"PUZZLE6", &Gyre::PUZZLE6},
    {"PUZZLE7", &Gyre::PUZZLE7},
    {"PUZZLE8", &Gyre::PUZZLE8},
    {"GAMEITM", &Gyre::GAMEITM},
    {"NEWGAMEITM", &Gyre::NEWGAMEITM},
    {"SELGAMEITM", &Gyre::SELGAMEITM},
    {"OPTIONSITM", &Gyre::OPTIONSITM},
    {"EXITITM", &Gyre::EXITITM},
    {"HLPITM", &Gyre::HLPITM},
    {"HLPCNTITM", &Gyre::HLPCNTITM},
    {"ABOUTITM", &Gyre::ABOUTITM},
    {"AUTHORID", &Gyre::AUTHORID},
    {"HOMEID", &Gyre::HOMEID},
    {"WEBID", &Gyre::WEBID},
    {"EMAILID", &Gyre::EMAILID},
    {"VERSIONID", &Gyre::VERSIONID},
    {"STEPTTL", &Gyre::STEPTTL},
    {"DELAYTTL", &Gyre::DELAYTTL},
    {"MESSAGETTL", &Gyre::MESSAGETTL},
    {"CONFIRMTTL", &Gyre::CONFIRMTTL},
    {"IDEAMSGTTL", &Gyre::IDEAMSGTTL},
    {"HLPCAPTION", &Gyre::HLPCAPTION},
    {"ABOUTCAPTION", &Gyre::ABOUTCAPTION},
    {"OPTIONSCAPTION", &Gyre::OPTIONSCAPTION},
    {"OKTTL", &Gyre::OKTTL},
    {"YESTTL", &Gyre::YESTTL},
    {"CANCELTTL", &Gyre::CANCELTTL},
    {"NOTTL", &Gyre::NOTTL},
    {"HELPTTL", &Gyre::HELPTTL},
    {"SPEEDGRPN", &Gyre::SPEEDGRPN},
    {"WINPOSGRPN", &Gyre::WINPOSGRPN},
    {"RSTLSTGRPN", &Gyre::RSTLSTGRPN},
    {"WINPOSITMS", &Gyre::WINPOSITMS},
    {"SUCCESSTXT", &Gyre::SUCCESSTXT},
    {"NEWGAMHINT", &Gyre::NEWGAMHINT},
    {"NEWGAMETXT", &Gyre::NEWGAMETXT},
    {"TURNTEXT", &Gyre::TURNTEXT},
    {"ASSTEXT", &Gyre::ASSTEXT},
    {"RANDTXT", &Gyre::RANDTXT},
    {"DEFAHINT", &Gyre::DEFAHINT},
};

constexpr int Unset = -99999;
const char* const UnsetText = "(unset)";

// The shipped entries as written in the plain source, name -> value.
std::map<std::string, std::string> PlainSource() {
  std::ifstream in(std::string(GYRE_SOURCE_DIR) + "/resources/Gyre.txt");
  std::map<std::string, std::string> entries;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq != std::string::npos) entries.emplace(line.substr(0, eq), line.substr(eq + 1));
  }
  return entries;
}

// Saves and restores every program-wide value, the store and the current
// folder; each test works in a fresh folder.
class Settings : public testing::Test {
protected:
  void SetUp() override {
    savedStore_ = std::move(Gyre::Store);
    for (const auto& n : Numbers)
      savedNumbers_.push_back(*n.value);
    savedFlag_ = Gyre::GROUPINGMENU;
    for (const auto& t : Texts)
      savedTexts_.push_back(*t.value);
    savedFolder_ = fs::current_path();
    fs::current_path(dir_.Path());
  }
  void TearDown() override {
    Gyre::Store.reset();
    fs::current_path(savedFolder_);
    Gyre::Store = std::move(savedStore_);
    for (std::size_t i = 0; i < std::size(Numbers); ++i)
      *Numbers[i].value = savedNumbers_[i];
    Gyre::GROUPINGMENU = savedFlag_;
    for (std::size_t i = 0; i < std::size(Texts); ++i)
      *Texts[i].value = savedTexts_[i];
  }

  static void MarkEverythingUnset() {
    for (const auto& n : Numbers)
      *n.value = Unset;
    Gyre::GROUPINGMENU = false;
    for (const auto& t : Texts)
      *t.value = UnsetText;
  }
  // Writes Gyre.dat in the current (test) folder and opens the store on it.
  static void OpenWith(const std::vector<std::string>& entries) {
    testdata::WriteDataFile(Gyre::DataFileName, entries);
    ASSERT_TRUE(Gyre::CreateStore());
    ASSERT_TRUE(Gyre::Store->Loaded());
  }

private:
  TempDir dir_;
  std::unique_ptr<TEncriptor> savedStore_;
  std::vector<int> savedNumbers_;
  bool savedFlag_ = false;
  std::vector<std::string> savedTexts_;
  fs::path savedFolder_;
};

} // namespace

TEST_F(Settings, CreateStoreOpensGyreDatInTheCurrentFolder) {
  fs::copy_file(std::string(GYRE_SHARE_DIR) + "/Gyre.dat", "Gyre.dat");
  ASSERT_TRUE(Gyre::CreateStore());
  ASSERT_NE(Gyre::Store, nullptr);
  EXPECT_TRUE(Gyre::Store->Loaded());
  EXPECT_TRUE(Gyre::Store->Enciphered());
  EXPECT_EQ(Gyre::Store->FileName(), "Gyre.dat");
  EXPECT_FALSE(Gyre::Store->Modified());
}

TEST_F(Settings, CreateStoreWithoutAValidFile) {
  // Missing: a store that is not loaded.
  ASSERT_TRUE(Gyre::CreateStore());
  ASSERT_NE(Gyre::Store, nullptr);
  EXPECT_FALSE(Gyre::Store->Loaded());

  // Without the check entry: the same.
  testdata::WriteDataFile("Gyre.dat", {"BPHEIGHT=40"});
  ASSERT_TRUE(Gyre::CreateStore());
  EXPECT_FALSE(Gyre::Store->Loaded());
  EXPECT_EQ(Gyre::Store->ReadInteger("BPHEIGHT"), 40);

  // Present but unreadable: no store at all.
  fs::remove("Gyre.dat");
  fs::create_directory("Gyre.dat");
  EXPECT_FALSE(Gyre::CreateStore());
  EXPECT_EQ(Gyre::Store, nullptr);
}

// The one start-up routine: a data file that cannot be used leaves no store
// behind and reads nothing; a good one is open with its values read.
TEST_F(Settings, OpenStoreAndCatalogueOpensOnlyAUsableFile) {
  MarkEverythingUnset();
  EXPECT_FALSE(Gyre::OpenStoreAndCatalogue()) << "missing";
  EXPECT_EQ(Gyre::Store, nullptr);

  testdata::WriteDataFile("Gyre.dat", {"BPHEIGHT=40"});
  EXPECT_FALSE(Gyre::OpenStoreAndCatalogue()) << "without the check entry";
  EXPECT_EQ(Gyre::Store, nullptr);
  EXPECT_EQ(Gyre::BPHEIGHT, Unset);

  fs::remove("Gyre.dat");
  fs::create_directory("Gyre.dat");
  EXPECT_FALSE(Gyre::OpenStoreAndCatalogue()) << "unreadable";
  EXPECT_EQ(Gyre::Store, nullptr);

  testdata::WriteDataFile("Other.dat", testdata::EntriesWith({"BPHEIGHT=41", "OKTTL=Fine"}));
  ASSERT_TRUE(Gyre::OpenStoreAndCatalogue("Other.dat"));
  ASSERT_NE(Gyre::Store, nullptr);
  EXPECT_EQ(Gyre::Store->FileName(), "Other.dat");
  EXPECT_EQ(Gyre::BPHEIGHT, 41);
  EXPECT_EQ(Gyre::OKTTL, "Fine");

  testdata::WriteDataFile("Other.dat", testdata::EntriesWith({"BPHEIGHT=12px"}));
  EXPECT_THROW(Gyre::OpenStoreAndCatalogue("Other.dat"), EConvertError);
}

// Every value LoadCatalogue copies, against the plain source of the
// shipped data file.
TEST_F(Settings, LoadCatalogueCopiesTheShippedValues) {
  fs::copy_file(std::string(GYRE_SHARE_DIR) + "/Gyre.dat", "Gyre.dat");
  ASSERT_TRUE(Gyre::CreateStore());
  MarkEverythingUnset();
  Gyre::LoadCatalogue();
  const auto plain = PlainSource();
  ASSERT_GT(plain.size(), 60u);
  for (const auto& n : Numbers)
    EXPECT_EQ(*n.value, StrToInt(TrimBlanks(plain.at(n.name)))) << n.name;
  EXPECT_EQ(Gyre::GROUPINGMENU, TrimBlanks(plain.at("GROUPINGMENU")) == "1");
  for (const auto& t : Texts)
    EXPECT_EQ(*t.value, TrimBlanks(plain.at(t.name))) << t.name;
  // Reading changes nothing in the store.
  EXPECT_FALSE(Gyre::Store->Modified());
}

TEST_F(Settings, NamesInAnyCaseTrimmedValuesFirstEntryCounts) {
  auto entries = testdata::EntriesWith({"bpheight= 41 ", "Okttl=  Fine  "}, {"BTNLEFT"});
  entries.push_back("BTNLEFT=5");
  entries.push_back("btnleft=9");
  entries.push_back("OKTTL=second");
  OpenWith(entries);
  Gyre::LoadCatalogue();
  EXPECT_EQ(Gyre::BPHEIGHT, 41);
  EXPECT_EQ(Gyre::BTNLEFT, 5);
  EXPECT_EQ(Gyre::OKTTL, "Fine");
}

// A non-number stops LoadCatalogue at that entry with the conversion error:
// everything read before it has its value, nothing after it is touched.
TEST_F(Settings, NonNumberStopsLoadingAtThatEntry) {
  const auto plain = PlainSource();
  for (std::size_t bad = 0; bad < std::size(Numbers); ++bad) {
    SCOPED_TRACE(Numbers[bad].name);
    OpenWith(testdata::EntriesWith({std::string(Numbers[bad].name) + "=12px", "GROUPINGMENU=1"}));
    MarkEverythingUnset();
    try {
      Gyre::LoadCatalogue();
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "'12px' is not a valid integer value");
    }
    for (std::size_t i = 0; i < std::size(Numbers); ++i) {
      const int expected = i < bad ? StrToInt(TrimBlanks(plain.at(Numbers[i].name))) : Unset;
      EXPECT_EQ(*Numbers[i].value, expected) << Numbers[i].name;
    }
    // The flag is read between the second and the third number.
    EXPECT_EQ(Gyre::GROUPINGMENU, bad >= FlagPosition);
    for (const auto& t : Texts)
      EXPECT_EQ(*t.value, UnsetText) << t.name;
  }
}

TEST_F(Settings, MissingEntriesReadAsZeroFalseAndEmpty) {
  // Only the check entry: everything is 0, false or empty, and no error.
  OpenWith({TEncriptor::CheckText + "=" + TEncriptor::CheckText});
  MarkEverythingUnset();
  Gyre::GROUPINGMENU = true;
  EXPECT_NO_THROW(Gyre::LoadCatalogue());
  for (const auto& n : Numbers)
    EXPECT_EQ(*n.value, 0) << n.name;
  EXPECT_FALSE(Gyre::GROUPINGMENU);
  for (const auto& t : Texts)
    EXPECT_EQ(*t.value, "") << t.name;
}

TEST_F(Settings, WithoutTheTextsTheNumbersStillLoad) {
  std::vector<std::string> removals;
  for (const auto& t : Texts)
    removals.push_back(t.name);
  OpenWith(testdata::EntriesWith({"GROUPINGMENU=yes"}, removals));
  MarkEverythingUnset();
  Gyre::GROUPINGMENU = true;
  EXPECT_NO_THROW(Gyre::LoadCatalogue());
  const auto plain = PlainSource();
  for (const auto& n : Numbers)
    EXPECT_EQ(*n.value, StrToInt(TrimBlanks(plain.at(n.name)))) << n.name;
  EXPECT_FALSE(Gyre::GROUPINGMENU); // only "1" is true
  for (const auto& t : Texts)
    EXPECT_EQ(*t.value, "") << t.name;
}

// A player's data file is copied once and kept: the one shipped with the
// first release has none of the later texts, and must load with the
// built-in ones, which are the texts shipped now.
TEST_F(Settings, LaterTextsFallBackToTheirDefaultsInAnOlderFile) {
  const auto later = Gyre::LaterTextEntries();
  std::vector<std::string> saved;
  for (const auto& [name, value] : later)
    saved.push_back(*value);
  const auto plain = PlainSource();

  OpenWith(testdata::FirstReleaseEntries());
  for (const auto& [name, value] : later)
    ASSERT_EQ(Gyre::Store->ReadString(name), "") << name;
  MarkEverythingUnset();
  EXPECT_NO_THROW(Gyre::LoadCatalogue());
  for (const auto& [name, value] : later) {
    EXPECT_EQ(*value, Gyre::DefaultText(name)) << name;
    ASSERT_TRUE(plain.count(name)) << name << " is not shipped";
    EXPECT_EQ(*value, TrimBlanks(plain.at(name))) << name << ": default and shipped text differ";
  }
  // The older texts still come from the file.
  EXPECT_EQ(Gyre::NEWGAMEITM, TrimBlanks(plain.at("NEWGAMEITM")));
  EXPECT_FALSE(Gyre::Store->Modified()) << "loading must not write the defaults into the file";

  // An entry in the file wins over the default; an empty one does not.
  OpenWith(testdata::EntriesWith({"UNDOITM=Take &back", "REDOITM="}));
  Gyre::LoadCatalogue();
  EXPECT_EQ(Gyre::UNDOITM, "Take &back");
  EXPECT_EQ(Gyre::REDOITM, Gyre::DefaultText("REDOITM"));

  for (std::size_t i = 0; i < later.size(); ++i)
    *later[i].second = saved[i];
}
