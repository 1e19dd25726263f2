// The game in progress kept in the player's folder: each running copy has
// a slot of its own, a game is brought back only from a slot that no
// running copy holds, however its copy ended, and it comes back as it was
// at its last change, written whole or in the journal.
#include "store/GameKeeper.h"

#include "store/Catalogue.h"
#include "store/GameJournal.h"

#include "core/DiskFaults.h"
#include "core/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testdata::ReadBytes;
using testdata::TempDir;
using testdata::WriteBytes;
using TWhat = TKeptChange::TWhat;

namespace {

// A hexagon board of 4 x 6 whose centres that turn are (1, 1), (1, 5),
// (2, 2), (2, 4), (3, 1) and (3, 5); two turns done, one undone.
const std::string GameText = "Gyrandel saved game 2\n"
                             "puzzle 5 1\n"
                             "pictures 1\n"
                             "moves 2\n"
                             "hints 2\n"
                             "clock 83500\n"
                             "par 11\n"
                             "help no\n"
                             "row 1 2 1 4 4 2\n"
                             "row 1 2 3 2 1 3\n"
                             "row 4 4 4 3 3 1\n"
                             "row 3 3 4 2 1 2\n"
                             "place 2\n"
                             "step 2 2 left player\n"
                             "step 1 5 right player\n"
                             "step 2 4 left solver\n"
                             "end\n";

TSavedGame Game() { return std::get<TSavedGame>(ReadSavedGame(GameText)); }

// A game told apart from Game() by its figures.
TSavedGame OtherGame(int hints) {
  TSavedGame game = Game();
  game.HintTurns = hints;
  return game;
}

TKeptChange Made(int row, int col, bool advance, TMover by = TMover::Player) {
  TKeptChange change;
  change.What = TWhat::Made;
  change.Turn = {row, col, advance};
  change.By = by;
  return change;
}

TKeptChange Change(TWhat what) {
  TKeptChange change;
  change.What = what;
  return change;
}

// The change with the game's figures after it.
TKeptChange With(TKeptChange change, int hints, std::int64_t clock, std::optional<int> par,
                 bool helped) {
  change.HintTurns = hints;
  change.PlayingTime = clock;
  change.Par = par;
  change.Helped = helped;
  return change;
}

THistoryStep Step(int row, int col, bool advance, TMover by = TMover::Player) {
  return {false, {row, col, advance}, by};
}
const THistoryStep Restart{true, {}, TMover::Player};

class GameKeeper : public testing::Test {
protected:
  void SetUp() override {
    // The reasons a game is put aside are the player's texts.
    for (const auto& [name, value] : Gyre::LaterTextEntries())
      *value = Gyre::DefaultText(name);
  }
  std::string Folder() const { return dir_.Path().string(); }
  std::string File(const std::string& name) const { return dir_.File(name); }

  // What a new start in the folder brings back; the game is then done
  // with, so that the folder holds no game after.
  TPlayerStore::TClaimed NextStart() {
    TGameKeeper next(Folder());
    TPlayerStore::TClaimed claimed = next.ClaimGame(true);
    next.ForgetGame();
    return claimed;
  }

  TempDir dir_;
};

TEST_F(GameKeeper, TwoRunningCopiesKeepTheirOwnGamesAndTakeNoneOfTheOthers) {
  std::optional<TGameKeeper> first(std::in_place, Folder());
  TGameKeeper second(Folder());
  EXPECT_FALSE(first->ClaimGame(true).Game);
  EXPECT_EQ(first->KeepGame(OtherGame(1)), "");
  EXPECT_FALSE(second.ClaimGame(true).Game) << "the first copy's game is not cut short";
  EXPECT_EQ(second.KeepGame(OtherGame(2)), "");
  EXPECT_NE(first->GameFile(), second.GameFile());

  // The first copy ends without forgetting its game (a logout): the next
  // start brings it back; one more start finds nothing to bring back.
  const std::string firstFile = first->GameFile();
  first.reset();
  TGameKeeper third(Folder());
  EXPECT_EQ(third.ClaimGame(true).Game, OtherGame(1));
  EXPECT_EQ(third.GameFile(), firstFile);
  TGameKeeper fourth(Folder());
  EXPECT_FALSE(fourth.ClaimGame(true).Game);

  // A game forgotten (won, abandoned) does not come back.
  EXPECT_EQ(second.ForgetGame(), "");
  EXPECT_FALSE(fs::exists(second.GameFile()));
  EXPECT_FALSE(fs::exists(second.JournalFile()));
}

TEST_F(GameKeeper, AGameAskedForLeavesTheGamesCutShortWaiting) {
  {
    TGameKeeper ended(Folder());
    ended.ClaimGame(true);
    ended.KeepGame(OtherGame(1));
  }
  TGameKeeper withFile(Folder());
  EXPECT_FALSE(withFile.ClaimGame(false).Game);
  withFile.KeepGame(OtherGame(2));
  EXPECT_EQ(NextStart().Game, OtherGame(1));
}

// The latest written comes back first, a change in the journal counting as
// a write of its game.
TEST_F(GameKeeper, TheLatestGameCutShortComesBackFirst) {
  {
    TGameKeeper a(Folder()), b(Folder());
    a.ClaimGame(true);
    b.ClaimGame(true);
    a.KeepGame(OtherGame(1));
    b.KeepGame(OtherGame(2));
    const auto now = fs::last_write_time(b.GameFile());
    fs::last_write_time(a.GameFile(), now - std::chrono::hours(2));
    fs::last_write_time(a.JournalFile(), now - std::chrono::hours(2));
    fs::last_write_time(b.JournalFile(), now - std::chrono::hours(1));
    fs::last_write_time(b.GameFile(), now - std::chrono::hours(1));
    a.KeepChange(With(Change(TWhat::Figures), 7, 0, std::nullopt, false));
  }
  TSavedGame changed = OtherGame(7);
  changed.PlayingTime = 0;
  changed.Par = std::nullopt;
  TGameKeeper first(Folder()), second(Folder());
  EXPECT_EQ(first.ClaimGame(true).Game, changed);
  EXPECT_EQ(second.ClaimGame(true).Game, OtherGame(2));
}

TEST_F(GameKeeper, AGameOfAKilledCopyComesBackWithItsLastChange) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TGameKeeper keeper(Folder());
    keeper.ClaimGame(true);
    const bool kept = keeper.KeepGame(Game()).empty() &&
                      keeper.KeepChange(With(Made(3, 1, true), 3, 90000, 11, false)).empty();
    if (kept) raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  TSavedGame expected = Game();
  expected.Steps = {Step(2, 2, false), Step(1, 5, true), Step(3, 1, true)};
  expected.Place = expected.MoveCount = 3;
  expected.HintTurns = 3;
  expected.PlayingTime = 90000;
  EXPECT_EQ(NextStart().Game, expected);
}

// Every kind of change, as the next start reads it back from the journal:
// the history, the place, the move count and the figures each change
// leaves.
TEST_F(GameKeeper, TheJournalReplayedGivesTheGameAsItWas) {
  const TSavedGame game = Game(); // done: (2,2) (1,5); undone: (2,4) by the solver
  const auto done = game.Steps[0], made = game.Steps[1], undone = game.Steps[2];
  struct Case {
    const char* what;
    std::vector<TKeptChange> changes;
    std::vector<THistoryStep> steps;
    int place, moves;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, game.Steps, 2, 2},
      {"a turn drops the step undone", {Made(3, 5, false)}, {done, made, Step(3, 5, false)}, 3, 3},
      {"a solver's turn",
       {Made(1, 1, true, TMover::Solver)},
       {done, made, Step(1, 1, true, TMover::Solver)},
       3,
       3},
      {"redo", {Change(TWhat::Redone)}, game.Steps, 3, 3},
      {"undo", {Change(TWhat::Undone)}, game.Steps, 1, 1},
      {"restart", {Change(TWhat::Restarted)}, {done, made, Restart}, 3, 0},
      {"restart, a turn, undo twice: the count before the restart",
       {Change(TWhat::Restarted), Made(3, 1, false), Change(TWhat::Undone), Change(TWhat::Undone)},
       {done, made, Restart, Step(3, 1, false)},
       2,
       2},
      {"restart undone and redone",
       {Change(TWhat::Restarted), Change(TWhat::Undone), Change(TWhat::Redone)},
       {done, made, Restart},
       3,
       0},
      {"undo to the start, redo",
       {Change(TWhat::Undone), Change(TWhat::Undone), Change(TWhat::Redone)},
       {done, made, undone},
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      TGameKeeper keeper(Folder());
      ASSERT_EQ(keeper.ClaimGame(false).Failure, "");
      ASSERT_EQ(keeper.KeepGame(game), "");
      int hints = game.HintTurns;
      for (const TKeptChange& change : c.changes) {
        ++hints;
        ASSERT_EQ(keeper.KeepChange(With(change, hints, 100000 + hints, std::nullopt, true)), "");
      }
    }
    TSavedGame expected = game;
    expected.Steps = c.steps;
    expected.Place = c.place;
    expected.MoveCount = c.moves;
    if (!c.changes.empty()) {
      expected.HintTurns = game.HintTurns + static_cast<int>(c.changes.size());
      expected.PlayingTime = 100000 + expected.HintTurns;
      expected.Par = std::nullopt;
      expected.Helped = true;
    }
    EXPECT_EQ(NextStart().Game, expected);
  }
}

// A kill in the middle of an append leaves the last line cut short, or a
// line is damaged later: the changes before it come back, and the copy
// that brought the game back does not write after the damage.
TEST_F(GameKeeper, ALineCutShortOrDamagedLosesOnlyItselfAndWhatFollows) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    int changesKept;
  };
  const std::vector<Case> cases = {
      {"the last line cut short", [](std::string& j) { j.resize(j.size() - 6); }, 2},
      {"the last line without its line end", [](std::string& j) { j.pop_back(); }, 2},
      {"a figure of the last line changed", [](std::string& j) { j[j.rfind("100003")] = '9'; }, 2},
      {"the middle line's check changed", [](std::string& j) { j[j.find("\nmade 3 1") - 1] ^= 1; },
       1},
      {"half a line more", [](std::string& j) { j += "made 1 1 ri"; }, 3},
  };
  const std::vector<TKeptChange> changes = {Made(1, 1, true), Made(2, 2, true), Made(3, 1, false)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string journalFile;
    {
      TGameKeeper keeper(Folder());
      keeper.ClaimGame(false);
      keeper.KeepGame(Game());
      int clock = 100000;
      for (const TKeptChange& change : changes)
        keeper.KeepChange(With(change, 0, ++clock, std::nullopt, false));
      journalFile = keeper.JournalFile();
    }
    std::string journal = ReadBytes(journalFile);
    c.damage(journal);
    WriteBytes(journalFile, journal);

    TSavedGame expected = Game();
    expected.Steps.resize(2);
    for (int i = 0; i < c.changesKept; ++i)
      expected.Steps.push_back({false, changes[static_cast<std::size_t>(i)].Turn, TMover::Player});
    expected.Place = expected.MoveCount = static_cast<int>(expected.Steps.size());
    if (c.changesKept > 0) {
      expected.HintTurns = 0;
      expected.PlayingTime = 100000 + c.changesKept;
      expected.Par = std::nullopt;
    }
    {
      TGameKeeper keeper(Folder());
      EXPECT_EQ(keeper.ClaimGame(true).Game, expected);
      // The next change is not glued to what is left of the damaged line.
      ASSERT_EQ(keeper.KeepChange(Change(TWhat::Undone)), "");
    }
    --expected.Place;
    --expected.MoveCount;
    expected.HintTurns = 0;
    expected.PlayingTime = 0;
    EXPECT_EQ(NextStart().Game, expected);
  }
}

// The game is written whole again now and then, so that the journal never
// outgrows it, and a game written whole after a journal was left over
// (the process died between the two writes) does not take its changes.
TEST_F(GameKeeper, TheJournalIsBegunAnewAndNeverAppliedToAnotherGame) {
  std::string journal;
  {
    TGameKeeper keeper(Folder());
    keeper.ClaimGame(false);
    ASSERT_EQ(keeper.KeepGame(Game()), "");
    const std::string firstGameFile = ReadBytes(keeper.GameFile());
    std::uintmax_t largestJournal = 0;
    bool rewritten = false;
    for (int i = 0; i < 600; ++i) {
      ASSERT_EQ(keeper.KeepChange(i % 2 ? Change(TWhat::Undone) : Made(3, 5, i % 4 == 0)), "");
      largestJournal = std::max(largestJournal, fs::file_size(keeper.JournalFile()));
      rewritten = rewritten || ReadBytes(keeper.GameFile()) != firstGameFile;
    }
    EXPECT_TRUE(rewritten);
    EXPECT_LE(largestJournal, std::max<std::uintmax_t>(fs::file_size(keeper.GameFile()), 8192));
    journal = ReadBytes(keeper.JournalFile());
  }
  {
    TGameKeeper next(Folder());
    TSavedGame expected = Game();
    expected.Steps = {expected.Steps[0], expected.Steps[1], Step(3, 5, false)};
    expected.HintTurns = expected.PlayingTime = 0;
    expected.Par = std::nullopt;
    EXPECT_EQ(next.ClaimGame(true).Game, expected) << "place 2: the last turn made was undone";

    // A journal of the earlier game beside a game written whole since.
    ASSERT_EQ(next.KeepGame(OtherGame(9)), "");
    WriteBytes(next.JournalFile(), journal);
  }
  EXPECT_EQ(NextStart().Game, OtherGame(9));
}

TEST_F(GameKeeper, AGameThatDoesNotReadIsPutAsideUnderANameOfItsOwn) {
  struct Case {
    const char* what;
    std::function<void(const std::string& game, const std::string& journal)> make;
    std::string reason;
  };
  const std::string tooLarge = GameText + std::string(MaxSavedGameSize, '#');
  const std::vector<Case> cases = {
      {"another program's file", [](auto& game, auto&) { WriteBytes(game, "<html>\n"); },
       "Line 1: it is not a game saved by Gyrandel."},
      {"over the size of any saved game", [&](auto& game, auto&) { WriteBytes(game, tooLarge); },
       "it is far larger than any saved game."},
      {"a journal that turns what does not turn",
       [](auto& game, auto& journal) {
         WriteBytes(game, GameText);
         WriteBytes(journal, JournalHeader(GameText) + JournalLine(Made(2, 3, true)));
       },
       "Line 16: this turn names no centre of the board: step 2 3 right player"},
      {"a journal far too large",
       [&](auto& game, auto& journal) {
         WriteBytes(game, GameText);
         WriteBytes(journal, tooLarge + tooLarge);
       },
       "it is far larger than any saved game."},
  };
  std::vector<std::string> putAside;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string gameFile, journalFile;
    {
      TGameKeeper ended(Folder());
      ended.ClaimGame(false);
      gameFile = ended.GameFile();
      journalFile = ended.JournalFile();
    }
    c.make(gameFile, journalFile);
    const std::string game = ReadBytes(gameFile);
    const std::string journal = fs::exists(journalFile) ? ReadBytes(journalFile) : "";

    TGameKeeper next(Folder());
    const TPlayerStore::TClaimed claimed = next.ClaimGame(true);
    EXPECT_FALSE(claimed.Game);
    EXPECT_EQ(claimed.PutAsideReason, c.reason);
    ASSERT_TRUE(fs::exists(claimed.PutAside));
    EXPECT_EQ(fs::path(claimed.PutAside).extension(), ".gyrandel");
    EXPECT_EQ(ReadBytes(claimed.PutAside), game) << "put aside whole";
    if (!journal.empty()) {
      EXPECT_EQ(ReadBytes(fs::path(claimed.PutAside).replace_extension(".journal")), journal);
    }
    EXPECT_EQ(std::count(putAside.begin(), putAside.end(), claimed.PutAside), 0);
    putAside.push_back(claimed.PutAside);
    EXPECT_EQ(next.GameFile(), gameFile) << "the slot is free for this copy's game";
    EXPECT_FALSE(fs::exists(gameFile));
  }
  // None was overwritten by the next.
  EXPECT_EQ(ReadBytes(putAside[0]), "<html>\n");
}

TEST_F(GameKeeper, InAFolderThatCannotBeWrittenEveryCallSaysWhy) {
  const fs::path folder = dir_.Path() / "games";
  testdata::ReadOnlyFolder readOnly(folder);
  if (!readOnly.Possible()) GTEST_SKIP() << "no right to mount, and root writes anywhere";
  readOnly.Seal();
  TGameKeeper keeper(folder.string());
  const TPlayerStore::TClaimed claimed = keeper.ClaimGame(true);
  std::string failure = claimed.Failure;
  for (char& c : failure)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(failure, readOnly.Reason());
  EXPECT_FALSE(claimed.Game);
  EXPECT_EQ(keeper.KeepGame(Game()), claimed.Failure);
  EXPECT_EQ(keeper.KeepChange(Change(TWhat::Undone)), claimed.Failure);
  EXPECT_EQ(keeper.ForgetGame(), claimed.Failure);

  // Nor is there a folder at all.
  TGameKeeper nowhere((dir_.Path() / "missing").string());
  EXPECT_EQ(nowhere.ClaimGame(true).Failure, "No such file or directory");
  EXPECT_EQ(nowhere.KeepGame(Game()), "No such file or directory");
}

// A change the disk could not take is not lost: it goes in with the next
// change that can be written. The journal may not grow (a file size limit
// at its size stands in for a full disk: a small disk still has room for a
// line in the last block of the file).
TEST_F(GameKeeper, AChangeTheDiskRefusedGoesInWithTheNextOne) {
  {
    TGameKeeper keeper(Folder());
    keeper.ClaimGame(false);
    ASSERT_EQ(keeper.KeepGame(Game()), "");
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = fs::file_size(keeper.JournalFile());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string failure = keeper.KeepChange(Made(3, 5, true));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(failure, "File too large");
    ASSERT_EQ(keeper.KeepChange(Made(1, 1, false)), "");
  }
  TSavedGame expected = Game();
  expected.Steps = {expected.Steps[0], expected.Steps[1], Step(3, 5, true), Step(1, 1, false)};
  expected.Place = expected.MoveCount = 4;
  expected.HintTurns = expected.PlayingTime = 0;
  expected.Par = std::nullopt;
  EXPECT_EQ(NextStart().Game, expected);
}

} // namespace
