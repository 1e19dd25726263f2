#pragma once
// The main window on a real X server, played with the real pointer and
// keyboard. What the window must show is judged from what really lies
// under the pointer, as the server reports it.
#include "core/Patience.h"
#include "realx/RealInput.h"
#include "ui/game/GameFixture.h"
#include "ui/game/Invariants.h"

#include "game/KeyboardPlay.h"
#include "game/SolverPlay.h"

#include <QCursor>
#include <QPointer>
#include <QProcess>

#include <functional>

class RealGame : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    ParkPointer();
  }

  // Somewhere no window of the test stands.
  static void ParkPointer() { realx::MovePointerTo(QPoint(1000, 740)); }

  // Keys go to the window that has the keyboard focus, as for a person:
  // the main window is given it first (a window manager would on a click).
  void Key(unsigned long key, std::initializer_list<unsigned long> modifiers = {}) {
    FocusWindow(window_.get());
    realx::PressKey(key, modifiers);
  }
  // F2 as the player presses it: whether a new game came of it once the
  // window has taken the key (the checked build takes longer to).
  bool NewGameByF2() {
    Key(XK_F2);
    return QTest::qWaitFor([this] { return !window_->Idle(); }, testdata::Patient(1000));
  }
  static void FocusWindow(QWidget* window) {
    if (QApplication::activeWindow() == window) return;
    realx::FocusWindow(window->winId());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, testdata::Patient(5000)));
  }

  // A modal dialog runs its own loop inside whatever the test waits in, so
  // it is answered from a timer that fires in that loop: with a real key
  // press or a real click on its button of that name, once it shows.
  // `look` sees the dialog (and the window behind it) first.
  using Look = std::function<void(QWidget* dialog)>;
  void AnswerNextByKey(unsigned long key, Look look = {}) {
    AnswerNextByKeys({key}, std::move(look));
  }
  void AnswerNextByKeys(std::vector<unsigned long> keys, Look look = {}) {
    WhenDialogShows([this, keys, look](QWidget* dialog) {
      if (look) look(dialog);
      FocusWindow(dialog);
      for (unsigned long key : keys)
        realx::PressKey(key);
    });
  }
  // In a question the focus starts on No: Tab moves it to Yes.
  static std::vector<unsigned long> Yes() { return {XK_Tab, XK_Return}; }
  void AnswerNextByClick(const char* buttonName, Look look = {}) {
    WhenDialogShows([this, buttonName, look](QWidget* dialog) {
      if (look) look(dialog);
      auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(buttonName));
      if (!button) {
        ADD_FAILURE() << "no button " << buttonName;
        dialog->close();
        return;
      }
      realx::MovePointerTo(button);
      realx::ClickButton(1);
    });
  }
  // Waits until the armed answer was given and its dialog has gone.
  void WaitAnswered(int ms = 8000) {
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return pendingAnswers_ == 0 && !QApplication::activeModalWidget(); },
        testdata::Patient(ms)))
        << "a dialog was not answered";
  }

  void TearDown() override {
    // An answer armed for a dialog that never came must not fire in a
    // later test.
    for (QTimer* poll : polls_)
      delete poll;
    polls_.clear();
    GameFixture::TearDown();
  }

  // `after`: a dialog on show now that is not the one to answer, the next
  // that comes is.
  void WhenDialogShows(std::function<void(QWidget*)> answer, QPointer<QWidget> after = nullptr) {
    ++pendingAnswers_;
    auto* poll = new QTimer;
    polls_.push_back(poll);
    QObject::connect(poll, &QTimer::timeout, [this, poll, answer, after] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || !dialog->isVisible() || (after && dialog == after)) return;
      poll->stop();
      std::erase(polls_, poll);
      poll->deleteLater();
      dialogTitles_.push_back(dialog->windowTitle());
      if (!QTest::qWaitForWindowExposed(dialog, testdata::Patient(5000)))
        ADD_FAILURE() << "dialog never shown";
      answer(dialog);
      --pendingAnswers_;
    });
    poll->start(10);
  }

  // The game as a program of its own in the test's folder, on this X
  // server; returns once its window shows.
  void StartGameProcess(QProcess& game, const QStringList& arguments = {}) {
    game.setWorkingDirectory(QString::fromStdString(dir_.Path().string()));
    game.start(QStringLiteral(GYRE_BIN_DIR "/gyrandel"), arguments);
    ASSERT_TRUE(game.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return realx::ProcessHasWindow(game.processId()); },
                                testdata::Patient(10000)));
  }

  // A real click on a centre button, and its turn played to the end.
  void RealClick(TCustBtn* button, unsigned mouseButton = 1) {
    realx::MovePointerTo(button);
    realx::ClickButton(mouseButton);
    WaitForTurn();
  }

  // The status text and lowered frames that fit what the pointer is on, or
  // the keys' selection while the keys show it.
  std::string HoverFault() {
    TPuz1& w = *window_;
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    std::vector<TBevel*> ring;
    std::string expected = w.Idle() ? Gyre::NEWGAMHINT : Gyre::DEFAHINT;
    // While the solver plays, the ring of its turn is on show, whatever
    // the pointer rests on.
    if (w.Solver->Solving()) return {};
    if (const auto& shown = w.Solver->ShownMove()) {
      // A move on show keeps its ring and its words wherever the pointer
      // rests, until the player's next action; said as the keys play it
      // when they were in use.
      TBtn* centre = w.Board()->CentreAt(shown->Row, shown->Col);
      if (w.Keys->Showing() && w.Keys->Selected() != centre)
        return "the move shown is not where the selection is";
      expected = shown->Advance ? Gyre::SHOWRIGHTTXT : Gyre::SHOWLEFTTXT;
      const std::string keys = shown->Advance ? Gyre::SHOWRIGHTKEYTXT : Gyre::SHOWLEFTKEYTXT;
      if (w.STB->Text(0) == ToQ(keys)) expected = keys;
      for (TPnt* cell : centre->Ring)
        ring.push_back(dynamic_cast<TBevel*>(cell->Frame));
    } else if (w.Keys->Showing()) {
      if (w.Idle() || !w.Keys->Selected())
        return "the keys show a selection with no game in progress";
      expected = Gyre::TURNTEXT;
      for (TPnt* cell : w.Keys->Selected()->Ring)
        ring.push_back(dynamic_cast<TBevel*>(cell->Frame));
    } else if (TBtn* centre = under ? w.CentreOf(under) : nullptr) {
      if (!w.Idle()) {
        expected = Gyre::TURNTEXT;
        for (TPnt* cell : centre->Ring)
          ring.push_back(dynamic_cast<TBevel*>(cell->Frame));
      }
    } else if (!w.Idle() && IsOnMarkers(under)) {
      expected = Gyre::ASSTEXT;
    }
    if (const auto* mark = w.BoardPanel->findChild<QWidget*>(QStringLiteral("FocusMark"));
        mark && mark->isVisible() != w.Keys->Showing())
      return "the focus mark shows without the keys' selection, or the other way round";
    const std::string shown = FromQ(w.STB->Text(0));
    const std::string where = under ? FromQ(under->objectName()) : std::string("no widget");
    if (shown != expected)
      return "status \"" + shown + "\" on " + where + ", expected \"" + expected + "\"";
    if (w.LoweredFrames != ring)
      return "lowered frames do not match the ring under the pointer (" + where + ")";
    for (const TBevel* frame : w.BoardPanel->findChildren<TBevel*>())
      if (frame->Lowered() != (std::find(ring.begin(), ring.end(), frame) != ring.end()))
        return "frame " + FromQ(frame->objectName()) + " drawn wrongly with the pointer on " +
               where;
    return {};
  }

  bool IsOnMarkers(const QWidget* w) const {
    for (; w; w = w->parentWidget())
      if (w == window_->LeftMarkPanel || w == window_->RightMarkPanel ||
          w == window_->TopMarkPanel || w == window_->BottomMarkPanel)
        return true;
    return false;
  }

  int pendingAnswers_ = 0;
  std::vector<QTimer*> polls_;

  // Everything that must hold whatever the player did.
  std::string Fault() {
    if (!errors_.empty()) return "error report: " + FromQ(errors_.front());
    for (const std::string& fault :
         {invariants::BoardFault(*window_), invariants::SizeFault(*window_),
          invariants::IdleFault(*window_), invariants::HistoryFault(*window_), HoverFault()})
      if (!fault.empty()) return fault;
    return {};
  }
};
