#include "game/SolverPlay.h"

#include "game/KeyboardPlay.h"
#include "game/pz1.h"
#include "model/Solver.h"
#include "store/Catalogue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>

TSolverPlay::TSolverPlay(TPuz1& window) : QObject(&window), window_(window) {
  stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window_);
  stopKey_->setContext(Qt::WindowShortcut);
  stopKey_->setEnabled(false);
  connect(stopKey_, &QShortcut::activated, this, &TSolverPlay::Stop);
}

TSolverPlay::~TSolverPlay() {
  WatchInput(false);
  // The worker is told to stop and joined before the object goes.
}

// ================================================================ commands

void TSolverPlay::ShowMove() {
  window_.FinishTurn();
  if (!window_.Playing() || solving_) return;
  ClearShownMove();
  window_.SetStatusText(Gyre::THINKTXT);
  Ask(Want::Move);
}

void TSolverPlay::Solve() {
  window_.FinishTurn();
  if (!window_.Playing() || solving_) return;
  ClearShownMove();
  window_.Keys->Withdraw(); // the ring of each turn played is on show
  solving_ = true;
  stopKey_->setEnabled(true);
  WatchInput(true);
  window_.SetStatusText(Gyre::SOLVINGTXT);
  window_.UpdateGameItems();
  Ask(Want::Solution);
}

void TSolverPlay::Stop() {
  if (!solving_) return;
  EndSolve();
  // The running turn ends at once, as a click during any turn ends it.
  window_.FinishTurn();
  // The ring of the last turn played gives way to what the pointer is on.
  window_.ShowHoverLook();
}

void TSolverPlay::EndSolve() {
  solving_ = false;
  solution_.clear();
  if (want_ == Want::Solution) Cancel();
  stopKey_->setEnabled(false);
  WatchInput(shown_.has_value());
  window_.UpdateGameItems();
}

// ============================================================== the worker

void TSolverPlay::Ask(Want want) {
  want_ = want;
  const int generation = ++generation_;
  // The copy is taken here, on the window's thread; the worker sees only it.
  TPosition position = CapturePosition(*window_.Board);
  // Assigning stops and joins the worker before: it checks for the stop
  // every few milliseconds.
  worker_ = std::jthread([this, generation, position = std::move(position)](std::stop_token stop) {
    auto turns = ::Solve(position, stop);
    if (stop.stop_requested()) return;
    QMetaObject::invokeMethod(
        this, [this, generation, turns = std::move(turns)] { TakeAnswer(generation, turns); },
        Qt::QueuedConnection);
  });
}

void TSolverPlay::Cancel() {
  ++generation_; // an answer already on its way is dropped
  want_ = Want::Nothing;
  if (worker_.joinable()) worker_.request_stop();
}

void TSolverPlay::TakeAnswer(int generation, const std::optional<std::vector<TTurn>>& turns) {
  if (generation != generation_ || want_ == Want::Nothing) return;
  const Want want = want_;
  want_ = Want::Nothing;
  if (!turns || turns->empty() || !window_.Playing()) {
    // Nothing to show or play: the board is solved already, or the
    // position is one no turns can solve.
    if (solving_)
      Stop();
    else
      window_.SetStatusText(Gyre::DEFAHINT);
    return;
  }
  if (want == Want::Move) {
    Show(turns->front());
  } else {
    solution_.assign(turns->begin(), turns->end());
    PlayNext();
  }
}

// ============================================================= show a move

void TSolverPlay::Show(const TTurn& turn) {
  TBtn* centre = window_.Board->CentreAt(turn.Row, turn.Col);
  auto* button = qobject_cast<TCustBtn*>(window_.ButtonOf(centre));
  if (!button) return;
  shown_ = turn;
  // The keys' selection goes there, so that Enter (or Shift+Enter) plays it.
  window_.Keys->ShowAt(*centre);
  button->ShowGlyph(MouseButtonOf(turn), true);
  window_.SetStatusText(turn.Advance ? Gyre::SHOWRIGHTTXT : Gyre::SHOWLEFTTXT);
  WatchInput(true);
}

void TSolverPlay::ClearShownMove() {
  if (!shown_) return;
  const TTurn turn = *shown_;
  shown_.reset();
  if (!solving_) WatchInput(false);
  TBtn* centre = window_.Board ? window_.Board->CentreAt(turn.Row, turn.Col) : nullptr;
  if (auto* button = qobject_cast<TCustBtn*>(window_.ButtonOf(centre));
      button && !button->Pressed())
    button->ShowGlyph(MouseButtonOf(turn), false);
  // The selection stays on show, with its own text.
  if (window_.Keys->Showing()) window_.SetStatusText(Gyre::TURNTEXT);
}

// ================================================================== solve

void TSolverPlay::PlayNext() {
  if (!solving_) return;
  if (solution_.empty() || !window_.Playing()) return EndSolve();
  const TTurn turn = solution_.front();
  solution_.pop_front();
  window_.PlayMachineTurn(turn);
}

void TSolverPlay::SolveTurnArrived() {
  if (!solving_) return;
  if (solution_.empty()) return EndSolve(); // the board is solved: its report comes
  // From the event loop, not from inside the turn that just arrived.
  QTimer::singleShot(0, this, &TSolverPlay::PlayNext);
}

void TSolverPlay::PositionChanged() {
  Cancel();
  ClearShownMove();
  if (solving_) EndSolve();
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
    if (solving_) {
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
    if (solving_) Stop();
    ClearShownMove();
    return false;
  }
  default: return false;
  }
}
