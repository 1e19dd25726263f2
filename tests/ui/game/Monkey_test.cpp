// A player who clicks everything: thousands of random actions on the real
// main window, every modal dialog answered at random, and after every
// action the checks that must hold whatever was done. The test keeps its
// own account of the game (idle or playing, moves since the last new
// board) from the rules alone and compares it with the window.
//
// Reproducible: the seed is fixed unless GYRE_MONKEY_SEED gives another;
// GYRE_MONKEY_ACTIONS sets the number of actions. Both are printed.
#include "ui/game/BoardArrange.h"
#include "ui/game/GameFixture.h"
#include "ui/game/Invariants.h"

#include "dialogs/MessageDialog.h"
#include "platform/BevelBox.h"
#include "store/Catalogue.h"

#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>

#include <array>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace {

int EnvironmentNumber(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

constexpr std::array<Qt::MouseButton, 3> MouseButtons = {Qt::LeftButton, Qt::RightButton,
                                                         Qt::MiddleButton};

// What the settings dialog was left with when it was accepted.
struct AcceptedOptions {
  int step, pause, placement;
  bool lastGame;
};

} // namespace

class Monkey : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    seed_ = static_cast<unsigned>(EnvironmentNumber("GYRE_MONKEY_SEED", 20261216));
    random_.seed(seed_);
    // The help window reads its document from the program's folder.
    std::filesystem::copy_file(std::string(GYRE_SHARE_DIR) + "/Gyre.rtf", dir_.File("Gyre.rtf"));
    // Every modal dialog is answered whenever it opens, from any loop.
    poller_ = new QTimer;
    QObject::connect(poller_, &QTimer::timeout, [this] { AnswerModal(); });
    poller_->start(2);
  }
  void TearDown() override {
    delete poller_;
    GameFixture::TearDown();
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  template <class T> T PickOf(const QList<T>& items) {
    return items.at(Pick(static_cast<int>(items.size())));
  }

  // ------------------------------------------------------------ dialogs

  void AnswerModal() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == answered_) return;
    answered_ = dialog;
    dialogDuringAction_ = true;
    const QString kind = dialog->objectName();
    auto press = [dialog](const char* name) {
      auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name));
      if (!button) {
        ADD_FAILURE() << "no button " << name << " in " << dialog->objectName().toStdString();
        dialog->close();
        return;
      }
      QTest::mouseClick(button, Qt::LeftButton);
    };
    if (kind == QLatin1String("OptForm")) {
      ++count_["options dialog"];
      AnswerOptions(dialog);
    } else if (kind == QLatin1String("MsgDlg")) {
      const QString title = dialog->windowTitle();
      if (title == ToQ(Gyre::CONFIRMTTL)) {
        confirmShown_ = true;
        confirmYes_ = Chance(0.5);
        Note(confirmYes_ ? "question answered yes" : "question answered no");
        press(confirmYes_ ? "BitBtn1" : "BitBtn2");
      } else if (title == ToQ(Gyre::IDEAMSGTTL)) {
        Note("hint shown");
        press("BitBtn1");
      } else if (title == ToQ(Gyre::MESSAGETTL)) {
        // The success report: a fresh unscrambled board follows at once.
        Note("success reported");
        press("BitBtn1");
        NewBoardExpected(true);
      } else {
        ADD_FAILURE() << "unexpected message " << title.toStdString();
        dialog->close();
      }
    } else if (kind == QLatin1String("AboutBox") || kind == QLatin1String("HelpForm")) {
      ++count_[kind == QLatin1String("AboutBox") ? "about box" : "help window"];
      press("BitBtn1");
    } else {
      ADD_FAILURE() << "unexpected dialog " << kind.toStdString();
      dialog->close();
    }
  }

  void AnswerOptions(QWidget* dialog) {
    auto* step = dialog->findChild<QSlider*>(QStringLiteral("StepMove"));
    auto* pause = dialog->findChild<QSlider*>(QStringLiteral("DelayMove"));
    auto* lastGame = dialog->findChild<QCheckBox*>(QStringLiteral("RestLast"));
    const auto placements = dialog->findChildren<QRadioButton*>();
    if (!step || !pause || !lastGame || placements.size() != 3) {
      ADD_FAILURE() << "the options dialog lacks its controls";
      dialog->close();
      return;
    }
    // Mostly quick animations, so that thousands of moves stay affordable;
    // now and then one of the sliders at any value it offers.
    auto anyValue = [this](const QSlider* slider) {
      return slider->minimum() + Pick(slider->maximum() - slider->minimum() + 1);
    };
    const int slow = Chance(0.1) ? 1 + Pick(2) : 0;
    step->setValue(slow == 1 ? anyValue(step) : 12 + Pick(6));
    pause->setValue(slow == 2 ? anyValue(pause) : 1 + Pick(3));
    lastGame->setChecked(Chance(0.5));
    QRadioButton* placement = PickOf(placements);
    QTest::mouseClick(placement, Qt::LeftButton, Qt::NoModifier,
                      QPoint(4, placement->height() / 2));
    const bool accept = Chance(0.6);
    if (accept)
      accepted_ =
          AcceptedOptions{step->value(), pause->value(),
                          static_cast<int>(placements.indexOf(placement)), lastGame->isChecked()};
    Note(accept ? "options accepted" : "options cancelled");
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(accept ? QStringLiteral("BitBtn1")
                                                                 : QStringLiteral("BitBtn2")),
                      Qt::LeftButton);
  }

  // ------------------------------------------------------------ the account

  void NewBoardExpected(bool idle) {
    idle_ = idle;
    moves_ = 0;
    pressed_ = false; // the buttons are new
    Note("new board");
  }

  // The pointer goes from the control it is over onto another one (nullptr:
  // the board's background).
  void MoveTo(QWidget* target) {
    if (hovered_ == target && hoverKnown_) return;
    if (hovered_) Leave(hovered_);
    hovered_ = target;
    hoverKnown_ = true;
    // The account is by control, not by place, and no key shows a
    // selection in this game: the pointer itself stays out of the way.
    if (target) ReportEnter(target);
  }

  QList<TCustBtn*> CentreButtons() { return window_->BoardPanel->findChildren<TCustBtn*>(); }

  // ------------------------------------------------------------ actions

  // Counts an action by kind and keeps it for the failure message.
  void Note(const std::string& what, const QWidget* on = nullptr) {
    ++count_[what.substr(0, what.find(" ("))];
    recent_.push_back(what + (on ? " " + on->objectName().toStdString() : std::string()));
    if (recent_.size() > 12) recent_.pop_front();
  }

  void PressOnButton() {
    if (!grabber_) {
      const auto buttons = CentreButtons();
      if (buttons.isEmpty()) return;
      TCustBtn* button = PickOf(buttons);
      MoveTo(button);
      grabber_ = button;
    }
    std::vector<Qt::MouseButton> up;
    for (Qt::MouseButton b : MouseButtons)
      if (!down_.testFlag(b)) up.push_back(b);
    if (up.empty()) return;
    const Qt::MouseButton b = up[static_cast<std::size_t>(Pick(static_cast<int>(up.size())))];
    // The button's rules: a left or right press on a free button starts a
    // press; anything else is ignored.
    if (!idle_ && !pressed_ && b != Qt::MiddleButton) pressed_ = true;
    down_ |= b;
    Note(b == Qt::LeftButton    ? "left press"
         : b == Qt::RightButton ? "right press"
                                : "middle press",
         grabber_);
    QTest::mousePress(grabber_, b, Qt::NoModifier, QPoint(1 + Pick(17), 1 + Pick(17)));
  }

  void Release() {
    std::vector<Qt::MouseButton> held;
    for (Qt::MouseButton b : MouseButtons)
      if (down_.testFlag(b)) held.push_back(b);
    if (held.empty()) return PressOnButton();
    const Qt::MouseButton b = held[static_cast<std::size_t>(Pick(static_cast<int>(held.size())))];
    down_ &= ~Qt::MouseButtons(b);
    const bool inside = Chance(0.8);
    const QPoint outside[] = {{-3, 9}, {25, 9}, {9, -8}, {9, 40}, {60, 60}};
    const QPoint at = inside ? QPoint(Pick(19), Pick(19)) : outside[Pick(5)];
    if (!grabber_) {
      // The button went with its board while held: the release lands on
      // the board.
      QTest::mouseRelease(window_->BoardPanel, b, Qt::NoModifier, QPoint(5, 5));
      Note("release after the button went");
      return;
    }
    // Any release ends a press; only a left or right one inside is a move,
    // and none once the board is solved and waits for its report.
    const bool move = pressed_ && inside && b != Qt::MiddleButton && !window_->Board()->IsSolved();
    pressed_ = false;
    Note(std::string(inside ? "release inside" : "release outside") +
             (b == Qt::LeftButton    ? " (left)"
              : b == Qt::RightButton ? " (right)"
                                     : " (middle)"),
         grabber_);
    QTest::mouseRelease(grabber_, b, Qt::NoModifier, at);
    if (move) {
      ++moves_;
      Note("move");
    }
    if (!down_) {
      grabber_ = nullptr;
      if (!inside) MoveTo(nullptr); // the pointer is off the button now
    }
  }

  void Hover() {
    QList<QWidget*> targets;
    const int kind = Pick(20);
    if (kind < 8) {
      for (auto* b : CentreButtons())
        targets.append(b);
    } else if (kind < 14) {
      for (TCustPnl* panel : {window_->LeftMarkPanel, window_->RightMarkPanel,
                              window_->TopMarkPanel, window_->BottomMarkPanel}) {
        targets.append(panel);
        for (auto* marker : panel->findChildren<TCustShp*>())
          targets.append(marker);
        for (auto* marker : panel->findChildren<TCustImg*>())
          targets.append(marker);
      }
    } else if (kind < 17) {
      for (auto* cell : window_->BoardPanel->findChildren<TCustImg*>())
        targets.append(cell);
    }
    QWidget* target = targets.isEmpty() ? nullptr : PickOf(targets);
    Note(kind < 8    ? "hover on a centre button"
         : kind < 14 ? "hover on a marker or strip"
         : kind < 17 ? "hover on a piece"
                     : "hover off the controls",
         target);
    MoveTo(target);
  }

  void NewGameKey() {
    confirmShown_ = confirmYes_ = false;
    Note("F2");
    PressKey(Qt::Key_F2);
    if (!confirmShown_ || confirmYes_) NewBoardExpected(false);
  }

  void ChoosePuzzle() {
    QList<QAction*> items;
    for (QAction* item : window_->SelectGameItem->findChildren<QAction*>())
      if (item->objectName().startsWith(QLatin1String("PZ_"))) items.append(item);
    ASSERT_EQ(items.size(), 24);
    confirmShown_ = confirmYes_ = false;
    Note("puzzle chosen");
    PickOf(items)->trigger();
    if (!confirmShown_ || confirmYes_) NewBoardExpected(true);
  }

  void Options() {
    accepted_.reset();
    window_->OptionsItem->trigger();
    if (accepted_) {
      // The game uses what was accepted, and the file holds it.
      EXPECT_EQ(Gyre::DELTAMOVE, accepted_->step);
      EXPECT_EQ(Gyre::SMOOTH, accepted_->pause);
      EXPECT_EQ(Gyre::WINPOS, accepted_->placement);
      EXPECT_EQ(Gyre::LASTGAME, accepted_->lastGame);
      lastAccepted_ = accepted_;
    }
  }

  // A player who has nearly solved it: the board one turn of a centre away
  // from solved, then the turn that solves it. The report comes from the
  // timer, while the monkey goes on.
  void NearlySolveAndSolve() {
    TBoard& board = *window_->Board();
    const auto buttons = CentreButtons();
    TCustBtn* button = PickOf(buttons);
    ArrangeOneTurnFromSolved(board, *window_->CentreOf(button));
    MoveTo(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
    WaitForTurn();
    ++moves_;
    Note("nearly solved, then solved", button);
    EXPECT_TRUE(board.IsSolved());
  }

  // ------------------------------------------------------------ checks

  void Check(int action) {
    TPuz1& w = *window_;
    WaitForTurn(); // the checks are about a settled board
    if (!recent_.empty())
      recent_.back() += " -> idle " + std::to_string(idle_) + ", moves " + std::to_string(moves_);
    std::string story;
    for (const auto& line : recent_)
      story += "\n  " + line;
    SCOPED_TRACE("after action " + std::to_string(action) + " (seed " + std::to_string(seed_) +
                 "), the last ones:" + story);
    ASSERT_TRUE(errors_.empty()) << errors_.front().toStdString();
    ASSERT_EQ(w.Idle(), idle_);
    ASSERT_EQ(w.MoveCount(), moves_);
    ASSERT_EQ(invariants::BoardFault(w), "");
    ASSERT_EQ(invariants::SizeFault(w), "");
    ASSERT_EQ(invariants::IdleFault(w), "");
    ASSERT_EQ(invariants::HistoryFault(w), "");
    if (idle_) {
      ASSERT_EQ(w.STB->Text(0), ToQ(Gyre::NEWGAMHINT));
    }
    // Lowered frames are exactly the ring of the centre button the pointer
    // is on, and only while playing.
    if (hoverKnown_) {
      std::vector<TBevel*> ring;
      auto* button = qobject_cast<TCustBtn*>(hovered_.data());
      if (button && !idle_)
        for (TPnt* cell : w.CentreOf(button)->Ring)
          ring.push_back(dynamic_cast<TBevel*>(cell->Frame));
      ASSERT_EQ(w.LoweredFrames, ring);
      for (const TBevel* frame : w.BoardPanel->findChildren<TBevel*>())
        ASSERT_EQ(frame->Lowered(), std::find(ring.begin(), ring.end(), frame) != ring.end())
            << frame->objectName().toStdString();
    }
    // With no mouse button down no centre button is left pressed.
    if (!down_)
      for (const TCustBtn* button : CentreButtons()) {
        ASSERT_FALSE(button->Pressed()) << button->objectName().toStdString();
        ASSERT_EQ(button->GlyphIndex(), 0) << button->objectName().toStdString();
      }
  }

  unsigned seed_ = 0;
  std::mt19937 random_;
  QTimer* poller_ = nullptr;
  QPointer<QWidget> answered_;
  bool dialogDuringAction_ = false;
  bool confirmShown_ = false, confirmYes_ = false;
  std::optional<AcceptedOptions> accepted_, lastAccepted_;

  bool idle_ = true;
  int moves_ = 0;
  bool pressed_ = false; // the held centre button counts as pressed
  Qt::MouseButtons down_;
  QPointer<TCustBtn> grabber_;
  QPointer<QWidget> hovered_;
  bool hoverKnown_ = true;
  std::map<std::string, int> count_;
  std::deque<std::string> recent_; // the last actions, told when a check fails
};

TEST_F(Monkey, ThousandsOfRandomActionsLoseNothing) {
  const int actions = EnvironmentNumber("GYRE_MONKEY_ACTIONS", 4000);
  std::cout << "[ monkey   ] seed " << seed_ << ", " << actions << " actions\n";
  Start({"TURNHINTCOUNT=25", "HINTENABLED=1"});
  const std::string before = testdata::ReadBytes(dir_.File("Gyre.dat"));

  int done = 0, reportAfter = -1;
  for (; done < actions && !HasFatalFailure(); ++done) {
    dialogDuringAction_ = false;
    const bool mouseFree = !down_;
    const int roll = Pick(1000);
    if (roll < 300)
      PressOnButton();
    else if (roll < 600)
      Release();
    else if (!mouseFree)
      Release(); // the pointer is held by the pressed button until let go
    else if (roll < 800)
      Hover();
    else if (roll < 880)
      NewGameKey();
    else if (roll < 930)
      ChoosePuzzle();
    else if (roll < 965)
      Options();
    else if (roll < 975)
      window_->AboutItem->trigger();
    else if (roll < 980)
      PressKey(Qt::Key_F1);
    else if (!idle_ && !CentreButtons().isEmpty())
      NearlySolveAndSolve();
    // A deferred hint or success report comes after a few more actions
    // (drawn at random, made while it is pending): waiting for it then,
    // rather than whenever its 100 ms have passed, lets a seed replay the
    // same run.
    QCoreApplication::processEvents();
    if (!window_->ValidTimer->isActive()) {
      reportAfter = -1;
    } else if (reportAfter < 0) {
      reportAfter = Pick(4);
    } else if (reportAfter-- == 0) {
      for (int wait = 0; wait < 100 && window_->ValidTimer->isActive(); ++wait)
        QTest::qWait(10);
    }
    // A dialog may have taken the pointer's place; the next hover says
    // where it is.
    if (dialogDuringAction_) hoverKnown_ = false;
    Check(done + 1);
  }

  // Let every deferred report come, then close; a game in progress asks.
  while (down_ && !HasFatalFailure())
    Release();
  QTest::qWait(TPuz1::ValidDelayMs + 50);
  for (int tries = 0; tries < 100 && !window_->close(); ++tries) {
  }
  window_.reset();
  EXPECT_TRUE(errors_.empty());

  std::cout << "[ monkey   ] " << done << " actions survived:";
  for (const auto& [what, n] : count_)
    std::cout << ' ' << what << " " << n << ';';
  std::cout << '\n';
  RecordProperty("MonkeyActions", done);
  EXPECT_EQ(done, actions);
  // The thing the monkey must have done to count.
  EXPECT_GT(count_["move"], actions / 20);
  EXPECT_GT(count_["success reported"], 0);
  EXPECT_GT(count_["hint shown"], 0);
  EXPECT_GT(count_["options accepted"], 0);

  // The file survived and holds the last accepted settings.
  const TEncriptor file(dir_.File("Gyre.dat"), true);
  ASSERT_TRUE(file.Loaded());
  if (lastAccepted_) {
    EXPECT_EQ(file.ReadInteger("DELTAMOVE"), lastAccepted_->step);
    EXPECT_EQ(file.ReadInteger("SMOOTH"), lastAccepted_->pause);
    EXPECT_EQ(file.ReadInteger("WINPOS"), lastAccepted_->placement);
    EXPECT_EQ(file.ReadBool("LASTGAME"), lastAccepted_->lastGame);
  }
  EXPECT_FALSE(file.ReadBool("HINTENABLED"));
  // Every other entry is as it was, in its place.
  const std::set<std::string> written = {"DELTAMOVE", "SMOOTH",     "WINPOS",
                                         "LASTGAME",  "LASTPUZZLE", "LASTLEVEL",
                                         "LEFT",      "TOP",        "HINTENABLED"};
  const auto old = TEncriptor::Decipher(before);
  ASSERT_GE(file.Entries().size(), old.size());
  for (std::size_t i = 0; i < old.size(); ++i)
    if (!written.count(old[i].substr(0, old[i].find('=')))) {
      EXPECT_EQ(file.Entries()[i], old[i]);
    }
}
