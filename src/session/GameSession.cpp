#include "session/GameSession.h"

#include "model/BoardKinds.h"
#include "model/Random.h"
#include "model/Scrambler.h"

namespace {

// The turns that take back `path`, latest first.
std::vector<TTurn> WayBack(const std::vector<TTurn>& path) {
  std::vector<TTurn> back;
  for (auto turn = path.rbegin(); turn != path.rend(); ++turn)
    back.push_back(Reversed(*turn));
  return back;
}

// A plan kept true by adding the way back of every turn off it grows with
// each such turn; past this it is given up and the solver asked afresh.
constexpr std::size_t MaxPlanLength = 4096;

} // namespace

TGameSession::TGameSession(TSessionView& view, TRules rules)
    : view_(view), rules_(std::move(rules)), clock_(rules_.Now) {}

TGameSession::~TGameSession() = default;

bool TGameSession::Playing() const { return !idle_ && board_ && !board_->IsSolved(); }

// ================================================================ the puzzle

void TGameSession::NewBoard(int kind, int level, bool scramble) {
  if (!scramble) {
    number_.reset();
    if (kind != 0) kind_ = kind;
    if (level != 0) level_ = level;
    Replace(kind_, level_, CreateBoard(kind_, level_, false), false);
    view_.BoardReplaced();
    view_.StateChanged();
    view_.GameChanged();
    return;
  }
  // Every scrambled game has a number that lays it out again.
  Randomize();
  NewGame({kind != 0 ? kind : kind_, level != 0 ? level : level_, DrawGameSeed(ProgramRandom())});
}

void TGameSession::NewGame(const TGameNumber& number) {
  number_ = number;
  Replace(number.Kind, number.Level, LayOutGame(number, Gyre::RNDCOEFICIENT, Gyre::RNDPERCENT),
          true);
  view_.BoardReplaced();
  view_.StateChanged();
  view_.GameChanged();
}

void TGameSession::Load(const TSavedGame& game) {
  auto board = CreateBoard(game.Kind, game.Level, false);
  board->SetColours(game.Start);
  // A number is worth keeping only if it gives this very start here.
  number_.reset();
  if (game.Number) {
    const auto laidOut = LayOutGame(*game.Number, Gyre::RNDCOEFICIENT, Gyre::RNDPERCENT);
    if (laidOut->Colours() == game.Start) number_ = game.Number;
  }
  TMoveHistory history;
  history.Load(game.Steps, game.Place);
  for (const TTurn& turn : history.PathFromStart())
    Play(*board, turn);
  const bool playing = !board->IsSolved();
  Replace(game.Kind, game.Level, std::move(board), playing);
  history_ = history;
  moveCount_ = static_cast<int>(history_.PathFromStart().size());
  hintTurns_ = game.HintTurns;
  par_ = game.Par;
  helped_ = game.Helped;
  // The clock goes on from the saved time: at once for a game under way,
  // at the first turn for one not yet begun; a won game's time stays.
  clock_.Resume(game.PlayingTime, !game.Steps.empty() || game.PlayingTime > 0);
  if (!playing) clock_.Stop();
  // The window hears of the board once the whole game is in place.
  view_.BoardReplaced();
  view_.StateChanged();
  view_.GameChanged();
}

TSavedGame TGameSession::Save() const {
  TSavedGame game;
  game.Kind = kind_;
  game.Level = level_;
  game.Number = number_;
  if (board_) {
    game.Start = StartBoard()->Colours();
    game.MoveCount = static_cast<int>(history_.PathFromStart().size());
  }
  game.Steps = history_.Steps();
  game.Place = history_.Place();
  game.HintTurns = hintTurns_;
  game.PlayingTime = PlayingTime();
  game.Par = par_;
  game.Helped = helped_;
  // A gliding turn is on the board and in the history already; only the
  // player's count waits for its landing.
  if (running_ && runningMover_ == TMover::Player)
    game.HintTurns += runningCause_ == TTurnCause::Undone ? -1 : 1;
  return game;
}

std::unique_ptr<TBoard> TGameSession::StartBoard() const {
  auto scratch = CreateBoard(kind_, level_, false);
  scratch->SetColours(board_->Colours());
  for (const TTurn& turn : WayBack(history_.PathFromStart()))
    Play(*scratch, turn);
  return scratch;
}

void TGameSession::Replace(int kind, int level, std::unique_ptr<TBoard> board, bool playing) {
  Land();
  // A success report still due belongs to the board being replaced; the
  // hint belongs to the player and still comes.
  if (due_ == TReport::Success || due_ == TReport::Solved) due_ = TReport::None;
  ClearBoard();
  kind_ = kind;
  level_ = level;
  board_ = std::move(board);
  idle_ = !playing;
  moveCount_ = 0;
  history_.Clear();
  plan_.clear();
  planKnown_ = onPlan_ = false;
  ++generation_;
  // Another game: its own par, help and clock.
  ++gameSerial_;
  par_.reset();
  helped_ = false;
  isGame_ = playing;
  clock_.Reset();
}

void TGameSession::ClearBoard() {
  Land();
  solving_ = false;
  if (!board_) return;
  view_.BoardLeaving();
  board_.reset();
}

// ===================================================================== turns

bool TGameSession::Turn(const TTurn& turn) {
  Land();
  const TBtn* centre = Playing() ? board_->CentreAt(turn.Row, turn.Col) : nullptr;
  if (!centre || centre->Ring.empty()) return false;
  // The player takes over from the solver.
  StopSolving();
  return Start(turn, TTurnCause::Made, TMover::Player);
}

bool TGameSession::Undo() {
  Land();
  if (!Playing() || !history_.CanUndo()) return false;
  StopSolving();
  const TMover by = history_.UndoMover();
  const THistoryStep step = *history_.UndoStep();
  if (!step.Restart) return Start(Reversed(step.Turn), TTurnCause::Undone, by);
  // The position before the restart: the turns it took back, again.
  Jump(history_.PathFromStart());
  return true;
}

bool TGameSession::Redo() {
  Land();
  if (!Playing() || !history_.CanRedo()) return false;
  StopSolving();
  const TMover by = history_.RedoMover();
  const std::vector<TTurn> path = history_.PathFromStart();
  const THistoryStep step = *history_.RedoStep();
  if (!step.Restart) return Start(step.Turn, TTurnCause::Redone, by);
  Jump(WayBack(path));
  return true;
}

bool TGameSession::CanRestart() const { return Playing() && !history_.PathFromStart().empty(); }

bool TGameSession::Restart() {
  Land();
  if (!CanRestart()) return false;
  StopSolving();
  const std::vector<TTurn> back = WayBack(history_.PathFromStart());
  history_.Restarted();
  Jump(back);
  return true;
}

void TGameSession::Jump(const std::vector<TTurn>& turns) {
  for (const TTurn& turn : turns)
    Play(*board_, turn);
  ++generation_;
  moveCount_ = static_cast<int>(history_.PathFromStart().size());
  // The way the solver knew led from another position.
  plan_.clear();
  planKnown_ = onPlan_ = false;
  view_.PositionReset();
  view_.StateChanged();
  view_.GameChanged();
}

bool TGameSession::SolverTurn(const TTurn& turn) {
  Land();
  if (!solving_ || !Playing()) return false;
  return Start(turn, TTurnCause::Solver, TMover::Solver);
}

bool TGameSession::Start(const TTurn& turn, TTurnCause cause, TMover by) {
  if (!Play(*board_, turn)) return false;
  if (cause == TTurnCause::Made || cause == TTurnCause::Solver) {
    history_.Made(turn, by);
    // The game's first turn starts its clock; undo and redo follow one.
    clock_.Start();
  }
  if (cause == TTurnCause::Solver) helped_ = true;
  ++generation_;
  running_ = turn;
  runningCause_ = cause;
  runningMover_ = by;
  FollowPlan(turn, cause);
  view_.TurnStarted(turn, cause);
  view_.StateChanged();
  return true;
}

void TGameSession::Land() {
  if (!running_) return;
  const TTurn turn = *running_;
  running_.reset();
  // A turn taken back takes back exactly what it added: a move, and a step
  // toward the hint only when it was the player's own.
  const int step = runningCause_ == TTurnCause::Undone ? -1 : 1;
  moveCount_ += step;
  const bool players = runningMover_ == TMover::Player;
  if (players) hintTurns_ += step;
  view_.TurnLanded(turn, runningCause_);

  if (board_->IsSolved()) {
    clock_.Stop();
    // The solver's own turn, or the player replaying it, is the computer's
    // solution, not the player's. Either report takes the place of a hint
    // the same turn would bring.
    Arm(players ? TReport::Success : TReport::Solved);
    solving_ = false;
  } else if (players && step > 0 && !hintGiven_ && hintTurns_ == rules_.HintAt &&
             rules_.HintEnabled && rules_.HintEnabled()) {
    Arm(TReport::Hint);
  }
  view_.StateChanged();
  view_.GameChanged();
}

// ============================================================ clock, par, help

std::int64_t TGameSession::PlayingTime() const { return clock_.Elapsed(); }

void TGameSession::PauseClock(bool paused) { clock_.Pause(paused); }

void TGameSession::OfferPar(std::uint64_t gameSerial, int par) {
  // A par worked out for another game, for a board that is no game, or
  // after the game's own is known (a loaded game brings it) is dropped.
  if (gameSerial != gameSerial_ || !isGame_ || par_ || par < 0) return;
  par_ = par;
  view_.StateChanged();
  view_.GameChanged();
}

TPosition TGameSession::StartPosition() const {
  if (!board_) return {};
  return CapturePosition(*StartBoard());
}

void TGameSession::NoteHelp() {
  if (helped_) return;
  helped_ = true;
  view_.StateChanged();
  view_.GameChanged();
}

// =================================================================== reports

void TGameSession::Arm(TReport report) {
  due_ = report;
  view_.ReportDue();
}

TReport TGameSession::TakeReport() {
  const TReport report = due_;
  due_ = TReport::None;
  if (report == TReport::None) return report;
  reportShowing_ = true;
  solving_ = false;
  if (report == TReport::Hint)
    hintGiven_ = true;
  else
    idle_ = true; // the game is over
  view_.StateChanged();
  if (idle_) view_.GameChanged();
  return report;
}

void TGameSession::ReportClosed() { reportShowing_ = false; }

// ========================================================== the solver's plan

void TGameSession::FollowPlan(const TTurn& turn, TTurnCause cause) {
  if (!planKnown_) return;
  if (!plan_.empty() && plan_.front() == turn) {
    plan_.pop_front();
  } else {
    // Off the plan: the way back onto it leads on.
    plan_.push_front(Reversed(turn));
    onPlan_ = false;
  }
  if (cause == TTurnCause::Undone || cause == TTurnCause::Redone) onPlan_ = false;
  if (plan_.size() > MaxPlanLength) {
    plan_.clear();
    planKnown_ = false;
  }
}

bool TGameSession::WantsPlan() const { return Playing() && (!planKnown_ || !onPlan_); }

bool TGameSession::OfferPlan(std::uint64_t generation, const std::vector<TTurn>& turns) {
  if (generation != generation_ || !board_) return planKnown_;
  // No turns for an unsolved board: the solver found no way.
  if (turns.empty() && !board_->IsSolved()) return planKnown_;
  onPlan_ = true;
  // A longer answer than the way known would let a player who follows the
  // shown moves go round in circles.
  if (planKnown_ && plan_.size() < turns.size()) return true;
  plan_.assign(turns.begin(), turns.end());
  planKnown_ = true;
  return true;
}

std::optional<TTurn> TGameSession::NextPlannedTurn() const {
  if (!planKnown_ || plan_.empty() || !Playing()) return std::nullopt;
  return plan_.front();
}

// ===================================================================== solve

bool TGameSession::StartSolving() {
  Land();
  if (!Playing() || solving_ || due_ != TReport::None || reportShowing_) return false;
  solving_ = true;
  view_.StateChanged();
  return true;
}

void TGameSession::StopSolving() {
  if (!solving_) return;
  solving_ = false;
  view_.StateChanged();
}
