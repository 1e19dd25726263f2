// A player with a real pointer who does anything: thousands of seeded random
// motions (mostly onto centre buttons), presses and releases in and out,
// drags, F2, the puzzle menu, the options, dialogs answered by key and by
// click, the arrow and turning keys, undo and redo, restart, saving and opening games, and the
// program ended as a logout ends it and started again. After every action: no error report, the
// board whole, the window sized to it, no frame lowered while idle, and the status text and the
// lowered ring fitting what the pointer rests on; after a save, the file holds the game as it was;
// after an open, the game is the file's (or, kept by the player's answer, the one before); after a
// new start, the game cut short is back as it was.
//
// The actions run from a timer, so they go on inside the modal loops of
// the dialogs as a person's would. GYRE_MONKEY_SEED replays a run,
// GYRE_MONKEY_ACTIONS sets its length; both are printed.
#include "core/Patience.h"
#include "realx/RealGame.h"
#include "ui/game/BoardArrange.h"

#include "game/GameFiles.h"
#include "store/GameKeeper.h"

#include <QAction>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

namespace {
int EnvironmentNumber(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}
} // namespace

class RealMonkey : public RealGame {
protected:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  QPoint Inside(const QWidget* w) {
    return w->mapToGlobal(QPoint(Pick(w->width()), Pick(w->height())));
  }

  void Note(const std::string& what) {
    recent_.push_back(what);
    if (recent_.size() > 12) recent_.pop_front();
  }

  // One step: check what the last action left, then act again.
  void Tick() {
    if (busy_) return;
    // Wound down, yet something came after (the last turn of a solve and
    // its report): it is closed, so that the run's loop can end.
    if (finished_) {
      if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
      return;
    }
    busy_ = true;
    // An error escaping an action is the window's error report's, which
    // the next check sees: the ticks must go on to see it.
    struct TNotBusy {
      bool& busy;
      ~TNotBusy() { busy = false; }
    } notBusy{busy_};
    if (actions_ < total_ && !HasFailure()) {
      if (SendPendingKey() && Check()) {
        ++actions_;
        if (!HasFailure()) Act();
      }
    } else {
      WindDown();
    }
  }

  // Ends the run once nothing is held and no dialog or menu is open, so
  // that no modal loop is left waiting.
  void Move(QPoint to) { realx::MovePointerTo(to); }

  void Release() {
    realx::ReleaseButton(held_);
    held_ = 0;
  }

  void WindDown() {
    // A person's way out first; should that fail, the dialogs are closed
    // directly, so that a failed run ends instead of waiting for ever.
    if (++windDownTicks_ > 100) {
      if (QWidget* dialog = QApplication::activeModalWidget()) return dialog->close(), void();
      if (QWidget* popup = QApplication::activePopupWidget()) return popup->close(), void();
      finished_ = true;
      return loop_.quit();
    }
    if (!SendPendingKey()) return;
    if (held_) {
      Release();
    } else if (QWidget* dialog = QApplication::activeModalWidget()) {
      KeyTo(dialog, XK_Escape);
    } else if (QApplication::activePopupWidget()) {
      realx::PressKey(XK_Escape);
    } else if (!window_->ValidTimer->isActive() && !window_->Solver->Solving()) {
      // A report still to come would open over a loop that no longer acts.
      finished_ = true;
      loop_.quit();
    }
  }

  // A key goes to the window that has the focus: the window is asked for
  // it, and the key is sent on a later tick, once it has it.
  void KeyTo(QWidget* target, unsigned long key, std::vector<unsigned long> modifiers = {}) {
    if (QApplication::activeWindow() == target) return PressWith(key, modifiers);
    realx::FocusWindow(target->winId());
    pendingKey_ = key;
    pendingModifiers_ = std::move(modifiers);
    keyTarget_ = target;
    keyWaits_ = 0;
  }
  static void PressWith(unsigned long key, const std::vector<unsigned long>& modifiers) {
    switch (modifiers.size()) {
    case 0: return realx::PressKey(key);
    case 1: return realx::PressKey(key, {modifiers[0]});
    default: return realx::PressKey(key, {modifiers[0], modifiers[1]});
    }
  }
  // False while a key still waits for its window (the tick does nothing else).
  bool SendPendingKey() {
    if (!pendingKey_) return true;
    // A message that opened meanwhile (the hint, the success report) takes
    // the focus first: a key meant for the main window is not sent.
    if (keyTarget_ == window_.get() && QApplication::activeModalWidget()) {
      pendingKey_ = 0;
      Note("key dropped: a message opened first");
      return true;
    }
    if (!keyTarget_ || ++keyWaits_ > 40) {
      ADD_FAILURE() << "the window "
                    << (keyTarget_ ? FromQ(keyTarget_->windowTitle() + QLatin1Char(' ') +
                                           keyTarget_->objectName())
                                   : std::string("that went"))
                    << " never got the keyboard focus; the active one is "
                    << (QApplication::activeWindow()
                            ? FromQ(QApplication::activeWindow()->objectName())
                            : "none");
      pendingKey_ = 0;
      return true;
    }
    if (QApplication::activeWindow() != keyTarget_) return false;
    PressWith(pendingKey_, pendingModifiers_);
    pendingKey_ = 0;
    return false; // the key is this tick's action
  }

  // Checks what the last action left. The window system takes a moment to
  // tell Qt where the pointer is: the hover is given a few ticks to settle
  // (answering false, so that nothing else happens meanwhile).
  bool Check() {
    std::string story;
    for (const auto& line : recent_)
      story += "\n  " + line;
    SCOPED_TRACE("after action " + std::to_string(actions_) + " (seed " + std::to_string(seed_) +
                 "), the last ones:" + story);
    EXPECT_TRUE(errors_.empty()) << errors_.front().toStdString();
    if (HasFailure() || !window_->Board()) return true;
    // A solve plays turn after turn: the board is checked once it stops,
    // and the monkey meanwhile acts on (a click or Escape stops it).
    if (window_->Solver->Solving()) return settleTicks_ = 0, true;
    if (window_->Solver->Thinking())
      return ++settleTicks_ > 200 ? (ADD_FAILURE() << "the solver never answered", true) : false;
    if (window_->Turning())
      return ++settleTicks_ > 200 ? (ADD_FAILURE() << "a turn never ends", true) : false;
    EXPECT_EQ(invariants::BoardFault(*window_), "");
    EXPECT_EQ(invariants::SizeFault(*window_), "");
    EXPECT_EQ(invariants::IdleFault(*window_), "");
    EXPECT_EQ(invariants::HistoryFault(*window_), "");
    if (!QApplication::activeModalWidget()) CheckAccount();
    // What the pointer rests on is only settled with no button held and no
    // dialog taking the input.
    if (!held_ && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
      const std::string fault = HoverFault();
      if (!fault.empty() && ++settleTicks_ <= 6) return false;
      EXPECT_EQ(fault, "");
    }
    settleTicks_ = 0;
    return true;
  }

  // The game as the program keeps it, with its pictures; its clock, which
  // runs on between two looks, and its par, which a worker hands in
  // whenever it is done, left out (other tests follow those two).
  std::string Account() const {
    TSavedGame game = window_->Session().Save();
    return WriteSavedGame(WithoutTimings(game));
  }
  static TSavedGame WithoutTimings(TSavedGame game) {
    game.PlayingTime = 0;
    game.Par.reset();
    return game;
  }
  static std::string WithoutTimings(const std::string& text) {
    auto read = ReadSavedGame(text);
    auto* game = std::get_if<TSavedGame>(&read);
    return game ? WriteSavedGame(WithoutTimings(*game)) : text;
  }
  static std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The games saved so far, by file, as they were when saved.
  std::map<std::filesystem::path, std::string> saved_;
  // A save or an open under way: the game when its dialog opened, and for
  // an open the file chosen.
  std::optional<std::string> saving_, opening_;
  int saves_ = 0, opens_ = 0, restartsInGame_ = 0;
  std::filesystem::path savedFile_, openedFile_;

  void CheckAccount() {
    if (saving_) {
      // Saved (the file written anew) or not (cancelled): either way the
      // file holds the game of some save.
      for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
        if (entry.path().extension() == ".gyrandel" &&
            !entry.path().filename().string().starts_with(TGameKeeper::Prefix) &&
            !saved_.count(entry.path()))
          saved_[entry.path()] = *saving_, ++saves_;
      for (const auto& [file, text] : saved_)
        EXPECT_EQ(WithoutTimings(FileText(file)), text)
            << "the saved game " << file << " is not the game saved";
      saving_.reset();
    }
    if (opening_) {
      const std::string now = Account();
      if (!openedFile_.empty() && saved_.count(openedFile_) && now != *opening_) {
        // Opened: the file's game, with the pictures it was saved with.
        EXPECT_EQ(now, saved_[openedFile_]) << "the game opened is not the file's";
        ++opens_;
        Note("opened " + openedFile_.filename().string());
      }
      opening_.reset();
      openedFile_.clear();
    }
  }

  // The program ended as a logout ends it (no exit question), and started
  // again in the same folder: the game in progress comes back as it was.
  void EndAndStartAgain() {
    const bool playing = window_->Playing();
    const std::string before = Account();
    restartsInGame_ += playing;
    Note(playing ? "logout and start again, in a game" : "logout and start again, no game");
    window_.reset();
    OpenProgram();
    if (playing) {
      EXPECT_EQ(Account(), before) << "the game cut short did not come back as it was";
    } else {
      EXPECT_TRUE(window_->Idle()) << "a game came back that was not in progress";
    }
  }
  void OpenProgram() {
    window_ = std::make_unique<TPuz1>();
    window_->StartWith({});
    window_->show();
    window_->activateWindow();
    keyTarget_ = nullptr;
    pendingKey_ = 0;
  }

  // The file dialogs: a save takes the suggested name or is cancelled; an
  // open chooses one of the games saved so far, or is cancelled.
  void AnswerFileDialog(QFileDialog* dialog) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (dialog->acceptMode() == QFileDialog::AcceptSave) {
      saving_ = Account();
      Note("save dialog");
    } else {
      opening_ = Account();
      if (name && !saved_.empty() && Chance(0.8)) {
        auto file = saved_.begin();
        std::advance(file, Pick(static_cast<int>(saved_.size())));
        openedFile_ = file->first;
        name->setText(QString::fromStdString(file->first.filename().string()));
      }
      Note("open dialog, " +
           (openedFile_.empty() ? std::string("nothing chosen") : openedFile_.filename().string()));
    }
    KeyTo(dialog, Chance(0.8) ? XK_Return : XK_Escape);
  }

  void Act() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (auto* files = qobject_cast<QFileDialog*>(dialog); files && !held_)
      return AnswerFileDialog(files);
    if (dialog && !held_ && Chance(0.6)) return AnswerDialog(dialog);
    if (QApplication::activePopupWidget())
      return realx::PressKey(XK_Escape), Note("escape from a menu");
    const int roll = Pick(127);
    const auto buttons = window_->BoardPanel->findChildren<TCustBtn*>();
    if (roll < 35 && !buttons.empty()) {
      QWidget* target = buttons.at(Pick(static_cast<int>(buttons.size())));
      Move(Inside(target));
      Note("to " + FromQ(target->objectName()));
    } else if (roll < 47) {
      Move(Inside(window_.get()));
      Note("into the window");
    } else if (roll < 50) {
      Move(QPoint(1000 - Pick(40), 740 - Pick(40)));
      Note("outside");
    } else if (roll < 64) {
      const unsigned b = 1 + 2 * static_cast<unsigned>(Pick(2)); // left or right
      if (held_) Release();
      realx::ClickButton(b);
      Note(b == 1 ? "left click" : "right click");
    } else if (roll < 72) {
      if (held_) {
        Release();
        Note("release");
      } else {
        held_ = 1 + 2 * static_cast<unsigned>(Pick(2));
        realx::PressButton(held_);
        Note("press and hold");
      }
    } else if (roll < 75) {
      realx::ClickButton(2);
      Note("middle click");
    } else if (roll < 81 && !dialog) {
      KeyTo(window_.get(), XK_F2);
      Note("F2");
    } else if (roll < 84 && !dialog) {
      const auto items = window_->SelectGameItem->findChildren<QAction*>();
      std::vector<QAction*> puzzles;
      for (QAction* a : items)
        if (a->objectName().startsWith(QLatin1String("PZ_"))) puzzles.push_back(a);
      QAction* item = puzzles.at(static_cast<std::size_t>(Pick(static_cast<int>(puzzles.size()))));
      Note("puzzle " + FromQ(item->objectName()));
      QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
    } else if (roll < 86 && !dialog) {
      Note("options");
      QMetaObject::invokeMethod(window_.get(), &TPuz1::OptionsItemClick, Qt::QueuedConnection);
    } else if (roll < 90 && !dialog && !held_ && window_->Playing() && !window_->Turning() &&
               !buttons.empty()) {
      NearlySolve(buttons.at(Pick(static_cast<int>(buttons.size()))));
    } else if (roll < 100) {
      Move(Inside(window_->BoardPanel));
      Note("onto the board");
    } else if (roll < 102 && !dialog && !held_) {
      Note("solve");
      QMetaObject::invokeMethod(window_->SolveItem, &QAction::trigger, Qt::QueuedConnection);
    } else if (roll < 104 && !dialog && !held_) {
      Note("restart");
      QMetaObject::invokeMethod(window_->RestartItem, &QAction::trigger, Qt::QueuedConnection);
    } else if (roll < 106 && !dialog && !held_) {
      const bool save = Chance(0.6);
      KeyTo(window_.get(), save ? XK_s : XK_o, {XK_Control_L});
      Note(save ? "Ctrl+S" : "Ctrl+O");
    } else if (roll < 107 && !dialog && !held_ && !QApplication::activePopupWidget() &&
               !window_->Turning() && !window_->Solver->Solving() && !window_->Solver->Thinking()) {
      EndAndStartAgain();
    } else if (roll >= 107 && !dialog && !held_) {
      PlayKey(roll - 107);
    }
  }

  // The keys of keyboard play, undo, redo, show a move and stopping a
  // solve (0..19); now and then the solve itself, from the menu.
  void PlayKey(int which) {
    struct Key {
      unsigned long key;
      std::vector<unsigned long> modifiers;
      const char* name;
    };
    static const Key keys[] = {
        {XK_Left, {}, "Left"},
        {XK_Right, {}, "Right"},
        {XK_Up, {}, "Up"},
        {XK_Down, {}, "Down"},
        {XK_Return, {}, "Return"},
        {XK_space, {}, "Space"},
        {XK_Return, {XK_Shift_L}, "Shift+Return"},
        {XK_space, {XK_Shift_L}, "Shift+Space"},
        {XK_z, {XK_Control_L}, "Ctrl+Z"},
        {XK_z, {XK_Control_L, XK_Shift_L}, "Ctrl+Shift+Z"},
        {XK_y, {XK_Control_L}, "Ctrl+Y"},
        {XK_h, {}, "H"},
        {XK_Escape, {}, "Escape"},
    };
    // Arrows twice as often as the rest.
    const int pick = which < 8 ? which % 4 : 4 + (which - 8) % 9;
    const Key& key = keys[pick];
    KeyTo(window_.get(), key.key, key.modifiers);
    Note(key.name);
  }

  // The board one turn of a centre from solved, the pointer on its button:
  // the next left click there wins.
  void NearlySolve(TCustBtn* button) {
    const QString name = button->objectName();
    ArrangeOneTurnFromSolved(*window_->Board(), *window_->CentreOf(button));
    // The board was changed behind the session's back: it takes the new
    // position as its game, which its number no longer lays out, so that
    // what it keeps and saves is that game.
    window_->Session().Load(window_->Session().Save());
    button = Owned<TCustBtn>(name);
    realx::MovePointerTo(button);
    realx::ClickButton(1);
    Note("nearly solved, then solved at " + FromQ(button->objectName()));
  }

  void AnswerDialog(QWidget* dialog) {
    const char* names[] = {"BitBtn1", "BitBtn2"};
    const int way = Pick(4);
    if (way < 2) {
      KeyTo(dialog, way == 0 ? XK_Return : XK_Escape);
      Note(std::string("answered ") + FromQ(dialog->windowTitle()) +
           (way == 0 ? " by Return" : " by Escape"));
      return;
    }
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(names[way - 2]));
    if (!button) button = dialog->findChild<QAbstractButton*>(QLatin1String(names[0]));
    if (!button) {
      KeyTo(dialog, XK_Escape);
      Note("closed " + FromQ(dialog->windowTitle()) + " by Escape");
      return;
    }
    realx::MovePointerTo(button);
    realx::ClickButton(1);
    Note("answered " + FromQ(dialog->windowTitle()) + " by clicking " + names[way - 2]);
  }

  unsigned seed_ = 0;
  std::mt19937 random_;
  int actions_ = 0, total_ = 0;
  unsigned held_ = 0;
  unsigned long pendingKey_ = 0;
  std::vector<unsigned long> pendingModifiers_;
  QPointer<QWidget> keyTarget_;
  int keyWaits_ = 0, settleTicks_ = 0, windDownTicks_ = 0;
  bool busy_ = false, finished_ = false;
  QEventLoop loop_;
  std::deque<std::string> recent_;
};

TEST_F(RealMonkey, ThousandsOfRealActionsLeaveEveryRuleStanding) {
  seed_ = static_cast<unsigned>(EnvironmentNumber("GYRE_MONKEY_SEED", 20261217));
  total_ = EnvironmentNumber("GYRE_MONKEY_ACTIONS", 3000);
  random_.seed(seed_);
  std::cout << "real-pointer monkey: seed " << seed_ << ", " << total_ << " actions\n";
  // The file dialogs open in the test's folder.
  WriteData(
      {"TURNHINTCOUNT=40", "HINTENABLED=1", "WINPOS=0", "GAMEFOLDER=" + dir_.Path().string()});
  OpenProgram();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get(), testdata::Patient(5000)));
  // Each action only reaches the server; Qt handles it between ticks, and a
  // dialog it opens runs its loop there, where the ticks go on.
  realx::SetAutoSettle(false);
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [this] { Tick(); });
  ticker.start(25);
  loop_.exec();
  ticker.stop();
  realx::SetAutoSettle(true);
  EXPECT_GE(actions_, total_);
  std::cout << "games saved to new files " << saves_ << ", opened " << opens_
            << ", brought back after a logout " << restartsInGame_ << "\n";
  // The run must have met what it checks.
  if (total_ >= 3000) {
    EXPECT_GT(saves_, 0);
    EXPECT_GT(opens_, 0);
    EXPECT_GT(restartsInGame_, 0);
  }
}
