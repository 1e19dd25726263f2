#include "game/SolverPlay.h"

#include "controls/BoardControls.h"
#include "game/BoardLook.h"
#include "game/KeyboardPlay.h"
#include "session/GameSession.h"
#include "solver/Solver.h"
#include "store/Announcements.h"
#include "store/Catalogue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>

TSolverPlay::TSolverPlay(QWidget& window, TGameSession& session, TBoardLook& look,
                         TKeyboardPlay& keys)
    : QObject(&window), window_(window), session_(session), look_(look), keys_(keys) {
  stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window_);
  stopKey_->setContext(Qt::WindowShortcut);
  stopKey_->setEnabled(false);
  connect(stopKey_, &QShortcut::activated, this, &TSolverPlay::Stop);
}

TSolverPlay::~TSolverPlay() {
  WatchInput(false);
  // The worker is told to stop and joined before the object goes.
}

bool TSolverPlay::Solving() const { return session_.Solving(); }

bool TSolverPlay::ShowsMoveOn(const TBtn* centre) const {
  return shown_ && centre && centre->Row == shown_->Row && centre->Col == shown_->Col;
}

// ================================================================ commands

void TSolverPlay::ShowMove() {
  session_.Land();
  if (!session_.Playing() || session_.Solving() || session_.ReportShowing()) return;
  ClearShownMove();
  Ask(Want::Move);
}

void TSolverPlay::Solve() {
  // Refused while a turn's report is due or on show: one report at a time.
  if (!session_.StartSolving()) return;
  ClearShownMove();
  keys_.Withdraw(); // the ring of each turn played is on show
  solveShown_ = true;
  stopKey_->setEnabled(true);
  WatchInput(true);
  look_.SetStatusText(Gyre::SOLVINGTXT);
  Ask(Want::Solution);
}

void TSolverPlay::Stop() {
  if (!solveShown_ && !session_.Solving()) return;
  EndSolve();
  // The running turn ends at once, as a click during any turn ends it.
  session_.Land();
  // The ring of the last turn played gives way to what the pointer is on.
  look_.ShowHoverLook();
}

void TSolverPlay::EndSolve() {
  session_.StopSolving();
  if (want_ == Want::Solution) Cancel();
  solveShown_ = false;
  stopKey_->setEnabled(false);
  WatchInput(shown_.has_value());
}

// ============================================================== the worker

void TSolverPlay::Ask(Want want) {
  if (!session_.WantsPlan()) return Answer(want);
  want_ = want;
  // The solver makes its way shorter before it answers: a moment on the
  // big boards, long enough to say what the game is doing.
  look_.SetStatusText(Gyre::THINKTXT);
  const std::uint64_t generation = session_.Generation();
  // The copy is taken here, on the window's thread; the worker sees only it.
  TPosition position = CapturePosition(*session_.Board());
  // Assigning stops and joins the worker before: it checks for the stop
  // every few milliseconds.
  worker_ = std::jthread([this, generation, want,
                          position = std::move(position)](std::stop_token stop) {
    auto turns = ::Solve(position, stop);
    if (stop.stop_requested()) return;
    QMetaObject::invokeMethod(
        this,
        [this, generation, want, turns = std::move(turns)] { TakeAnswer(generation, want, turns); },
        Qt::QueuedConnection);
  });
}

void TSolverPlay::Cancel() {
  want_ = Want::Nothing;
  if (worker_.joinable()) worker_.request_stop();
}

void TSolverPlay::TakeAnswer(std::uint64_t generation, Want want,
                             const std::optional<std::vector<TTurn>>& turns) {
  // An answer for an older question, or for a position since left.
  if (want != want_ || generation != session_.Generation()) return;
  want_ = Want::Nothing;
  if (turns) session_.OfferPlan(generation, *turns);
  if (want == Want::Solution && solveShown_) look_.SetStatusText(Gyre::SOLVINGTXT);
  Answer(want);
}

void TSolverPlay::Answer(Want want) {
  const std::optional<TTurn> next = session_.NextPlannedTurn();
  if (want == Want::Solution) return next ? PlayNext() : Stop();
  // Nothing to show: the board is solved already, or the position is one
  // no turns can solve.
  if (next)
    Show(*next);
  else
    look_.SetStatusText(Gyre::DEFAHINT);
}

// ============================================================= show a move

void TSolverPlay::Show(const TTurn& turn) {
  TBtn* centre = session_.Board()->CentreAt(turn.Row, turn.Col);
  TCustBtn* button = look_.ButtonOf(centre);
  if (!button) return;
  shown_ = turn;
  // The game is won "with help" from now on.
  session_.NoteHelp();
  // The keys' selection goes there, so that Enter (or Shift+Enter) plays it.
  const bool keys = keys_.InUse();
  keys_.ShowAt(*centre);
  button->ShowGlyph(MouseButtonOf(turn), true);
  const std::string& words = keys ? (turn.Advance ? Gyre::SHOWRIGHTKEYTXT : Gyre::SHOWLEFTKEYTXT)
                                  : (turn.Advance ? Gyre::SHOWRIGHTTXT : Gyre::SHOWLEFTTXT);
  look_.SetStatusText(words);
  // Said after the focus has moved to the ring, with the ring's place.
  look_.Say(ShownMoveLine(words, turn));
  WatchInput(true);
}

void TSolverPlay::ClearShownMove() {
  if (!shown_) return;
  const TTurn turn = *shown_;
  shown_.reset();
  if (!solveShown_) WatchInput(false);
  TBtn* centre = session_.Board() ? session_.Board()->CentreAt(turn.Row, turn.Col) : nullptr;
  if (TCustBtn* button = look_.ButtonOf(centre); button && !button->Pressed())
    button->ShowGlyph(MouseButtonOf(turn), false);
  // The selection stays on show, with its own text; else what the
  // pointer rests on has the look again.
  if (keys_.Showing())
    look_.SetStatusText(Gyre::TURNTEXT);
  else
    look_.ShowHoverLook();
}

// ================================================================== solve

void TSolverPlay::PlayNext() {
  if (!solveShown_) return;
  const std::optional<TTurn> next = session_.NextPlannedTurn();
  if (!session_.Solving() || !next) return EndSolve();
  session_.SolverTurn(*next);
}

void TSolverPlay::SolveTurnArrived() {
  if (!solveShown_) return;
  // The board is solved: its report comes.
  if (!session_.NextPlannedTurn()) return EndSolve();
  // From the event loop, not from inside the turn that just arrived.
  QTimer::singleShot(0, this, &TSolverPlay::PlayNext);
}

void TSolverPlay::PositionChanged() {
  Cancel();
  ClearShownMove();
  if (solveShown_) EndSolve();
}

// ============================================================ the player

void TSolverPlay::WatchInput(bool on) {
  if (on == watching_) return;
  watching_ = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool TSolverPlay::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != &window_) return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
    if (solveShown_) {
      // A click only stops the solve: it turns nothing and opens nothing.
      Stop();
      return true;
    }
    ClearShownMove();
    return false;
  case QEvent::ShortcutOverride:
  case QEvent::KeyPress: {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control ||
                              key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_AltGr;
    if (modifierOnly) return false;
    // A key stops a solve as a click does, and then does its own work on
    // the settled board: Ctrl+Z takes back the solver's last turn, F2
    // asks, an arrow shows the keys' selection; Esc does nothing more.
    if (solveShown_) Stop();
    ClearShownMove();
    return false;
  }
  default: return false;
  }
}
