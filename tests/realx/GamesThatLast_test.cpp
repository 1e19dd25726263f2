// Games that last: restart and undo, a game saved and opened again from the
// command line, a game cut short by a logout or a kill brought back at the
// next start (and a won or abandoned one not), two copies in one folder.
// Played with the real keyboard and pointer; the program ended and started
// as a player's desktop does it.
#include "core/Patience.h"
#include "realx/RealGame.h"
#include "ui/game/BoardArrange.h"

#include "core/SessionGames.h"

#include "game/StartRequest.h"
#include "store/GameJournal.h"
#include "store/GameKeeper.h"
#include "store/KeptGame.h"

#include <QScreen>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

class GamesThatLast : public RealGame {
protected:
  // A start of the program in this folder, as RunGame makes it.
  TPuz1& StartProgram(std::vector<const char*> arguments = {}) {
    arguments.insert(arguments.begin(), "gyrandel");
    window_ = std::make_unique<TPuz1>();
    window_->StartWith(ReadCommandLine(static_cast<int>(arguments.size()), arguments.data()).Start);
    window_->show();
    FocusWindow(window_.get());
    realx::Settle(100); // the game asked for comes once the loop runs
    return *window_;
  }
  // The program ended without the exit question, as a logout ends it.
  void EndByLogout() { window_.reset(); }

  std::string Count() const { return FromQ(window_->STB->Text(1)); }
  // The game as the program keeps it; its clock, which runs on, apart.
  TSavedGame Account() const {
    TSavedGame game = window_->Session().Save();
    game.PlayingTime = 0;
    return game;
  }
  std::int64_t Clock() const { return window_->Session().PlayingTime(); }
  // The par is worked out on a worker: a game compared before and after
  // has it in both.
  void WaitForPar() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return window_->Session().Par().has_value(); },
                                testdata::Patient(20000)));
  }
  // What the board panel shows on the screen, the pointer away from it.
  QImage Screen() {
    ParkPointer();
    realx::Settle(100);
    const QWidget* board = window_->BoardPanel;
    const QRect area(board->mapToGlobal(QPoint(0, 0)), board->size());
    return window_->screen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
  }
  void PlayTurns(int count) {
    for (int i = 0; i < count; ++i)
      RealClick(Button(2 + i % 2, 2 + i));
  }
  static std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The games kept in the folder's slots, each as the next start would
  // bring it back: the game file with its journal's changes (games put
  // aside left out).
  std::vector<std::string> UnfinishedGames() const {
    std::vector<std::string> texts;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".gyrandel" || !name.starts_with(TGameKeeper::Prefix) ||
          name.find("unread") != std::string::npos)
        continue;
      const std::string text = FileText(entry.path());
      auto read = ReadSavedGame(text);
      if (!std::holds_alternative<TSavedGame>(read)) {
        texts.push_back(text);
        continue;
      }
      TKeptGame kept(std::get<TSavedGame>(read));
      fs::path journal = entry.path();
      journal.replace_extension(".journal");
      if (const TJournalRead changes = ReadJournal(FileText(journal), text); changes.Follows)
        for (const TKeptChange& change : changes.Changes)
          kept.Apply(change);
      texts.push_back(WriteSavedGame(kept.Game()));
    }
    return texts;
  }
};

TEST_F(GamesThatLast, RestartFromTheMenuThenUndoBringsThePositionBack) {
  WriteData();
  StartProgram();
  Key(XK_F2);
  PlayTurns(3);
  WaitForPar();
  const std::vector<int> played = window_->Board()->Colours();
  const TSavedGame before = Account();
  ASSERT_EQ(Count(), "3");

  Key(XK_g, {XK_Alt_L});
  realx::Settle(100);
  realx::PressKey(XK_t); // Res&tart game
  realx::Settle(100);
  EXPECT_EQ(window_->Board()->Colours(), before.Start);
  EXPECT_EQ(Count(), "0");
  EXPECT_FALSE(window_->RestartItem->isEnabled()) << "nothing to restart at the start";
  EXPECT_EQ(Fault(), "");

  Key(XK_z, {XK_Control_L});
  realx::Settle(100);
  EXPECT_EQ(window_->Board()->Colours(), played);
  EXPECT_EQ(Count(), "3");
  EXPECT_EQ(Fault(), "");
}

TEST_F(GamesThatLast, ASavedGameOpensFromTheCommandLineAsItWas) {
  WriteData({"GAMEFOLDER=" + dir_.Path().string()});
  StartProgram();
  Key(XK_F2);
  PlayTurns(2);
  WaitForPar();
  const TSavedGame saved = Account();
  const QImage shown = Screen();
  // Ctrl+S; the file dialog suggests the game's number in the folder last
  // used: Return takes it.
  AnswerNextByKey(XK_Return);
  Key(XK_s, {XK_Control_L});
  WaitAnswered();
  const fs::path file = dir_.Path() / (FormatGameNumber(*saved.Number) + ".gyrandel");
  ASSERT_TRUE(fs::exists(file));
  // Exit, abandoning the game: only the file keeps it.
  AnswerNextByKeys(Yes());
  Key(XK_x, {XK_Alt_L});
  WaitAnswered();
  window_.reset();

  const std::string path = file.string();
  StartProgram({path.c_str()});
  EXPECT_EQ(Account(), saved);
  EXPECT_EQ(Screen(), shown) << "the board on the screen differs";
  EXPECT_EQ(Count(), "2");
  Key(XK_z, {XK_Control_L});
  WaitForTurn();
  EXPECT_EQ(Count(), "1");
  EXPECT_EQ(Fault(), "");
}

TEST_F(GamesThatLast, AGameCutShortComesBackButAWonOrAbandonedOneDoesNot) {
  WriteData();
  StartProgram();
  Key(XK_F2);
  PlayTurns(3);
  Key(XK_z, {XK_Control_L}); // a turn open to redo comes back too
  WaitForTurn();
  WaitForPar();
  const TSavedGame cutShort = Account();
  const std::int64_t clock = Clock();
  EndByLogout();

  StartProgram();
  EXPECT_EQ(Account(), cutShort);
  EXPECT_GE(Clock(), clock) << "the game clock did not come back";
  EXPECT_EQ(Count(), "2");
  EXPECT_EQ(Fault(), "");
  Key(XK_y, {XK_Control_L});
  WaitForTurn();
  EXPECT_EQ(Count(), "3");

  // Abandoned by the answer to the exit question.
  AnswerNextByKeys(Yes());
  Key(XK_x, {XK_Alt_L});
  WaitAnswered();
  EndByLogout();
  StartProgram();
  EXPECT_TRUE(window_->Idle()) << "an abandoned game came back";

  // Won.
  Key(XK_F2);
  ArrangeOneTurnFromSolved(*window_->Board(), *window_->Board()->CentreAt(2, 2));
  AnswerNextByKey(XK_Return);
  RealClick(Button(2, 2));
  WaitAnswered();
  EndByLogout();
  StartProgram();
  EXPECT_TRUE(window_->Idle()) << "a won game came back";
  EXPECT_TRUE(UnfinishedGames().empty());
}

// The program itself, ended by a signal in the middle of a game it was
// given on the command line and played on with the real keys.
class GamesThatLastBySignal : public GamesThatLast, public testing::WithParamInterface<int> {};

TEST_P(GamesThatLastBySignal, TheSameGameComesBackAtTheNextStart) {
  WriteData();
  QProcess game;
  const TGameNumber number{6, 2, 31337};
  StartGameProcess(game,
                   {QStringLiteral("--game"), QString::fromStdString(FormatGameNumber(number))});
  if (HasFatalFailure()) return;
  const unsigned long window = realx::ProcessWindow(game.processId());
  ASSERT_NE(window, 0u);
  realx::FocusWindow(window);
  realx::Settle(200);
  for (unsigned long key : {XK_Right, XK_Return, XK_Down, XK_Return})
    realx::PressKey(key);
  std::vector<std::string> kept;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        kept = UnfinishedGames();
        return kept.size() == 1 && kept[0].find("\nmoves 2\n") != std::string::npos;
      },
      testdata::Patient(10000)))
      << "the game in progress was not kept";
  ::kill(static_cast<pid_t>(game.processId()), GetParam());
  ASSERT_TRUE(game.waitForFinished(10000));

  StartProgram();
  ASSERT_FALSE(kept.empty());
  auto read = ReadSavedGame(kept.front());
  ASSERT_TRUE(std::holds_alternative<TSavedGame>(read));
  TSavedGame keptGame = std::get<TSavedGame>(read);
  EXPECT_GE(Clock(), keptGame.PlayingTime);
  keptGame.PlayingTime = 0;
  EXPECT_EQ(Account(), keptGame);
  EXPECT_EQ(window_->Session().Number(), number);
  EXPECT_EQ(Count(), "2");
  Key(XK_z, {XK_Control_L});
  WaitForTurn();
  EXPECT_EQ(Count(), "1");
  EXPECT_EQ(Fault(), "");
}

INSTANTIATE_TEST_SUITE_P(TermAndKill, GamesThatLastBySignal, testing::Values(SIGTERM, SIGKILL),
                         [](const auto& info) {
                           return info.param == SIGTERM ? "SIGTERM" : "SIGKILL";
                         });

TEST_F(GamesThatLast, TwoCopiesInOneFolderKeepTheirOwnGames) {
  WriteData();
  // The first copy, a program of its own, plays a game and is killed later.
  const TGameNumber firstNumber{3, 1, 4242};
  QProcess first;
  StartGameProcess(
      first, {QStringLiteral("--game"), QString::fromStdString(FormatGameNumber(firstNumber))});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return UnfinishedGames().size() == 1; }, testdata::Patient(10000)));

  // The second copy starts while the first runs: nothing to bring back.
  StartProgram();
  EXPECT_TRUE(window_->Idle()) << "the second copy took the first one's game";
  Key(XK_F2);
  PlayTurns(1);
  WaitForPar();
  const TSavedGame second = Account();
  EXPECT_EQ(UnfinishedGames().size(), 2u);

  ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
  ASSERT_TRUE(first.waitForFinished(10000));
  EndByLogout();

  // Two starts bring back both games, the latest first: a program of its
  // own takes the second copy's, and holds it while the next start takes
  // the first copy's.
  QProcess third;
  StartGameProcess(third);
  if (HasFatalFailure()) return;
  realx::Settle(300);
  StartProgram();
  ASSERT_TRUE(window_->Session().Number().has_value());
  EXPECT_EQ(*window_->Session().Number(), firstNumber);
  EXPECT_EQ(Count(), "0");
  bool secondKept = false;
  for (const std::string& text : UnfinishedGames()) {
    auto read = ReadSavedGame(text);
    if (auto* game = std::get_if<TSavedGame>(&read)) {
      game->PlayingTime = 0;
      secondKept = secondKept || *game == second;
    }
  }
  EXPECT_TRUE(secondKept) << "the second copy's game is not kept as it was";
  third.terminate();
  third.waitForFinished(10000);
}
