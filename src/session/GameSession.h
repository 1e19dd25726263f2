#pragma once
// The game session: the one home of the rules of play. It owns the board of
// the current puzzle, whether a game is in progress, the move count, the
// one-time hint, the undo history, the turn that is gliding and why it
// turns, the report that is due, the solver's plan and the solving state.
// The window shows it and forwards what the player does; it learns what to
// show through TSessionView.
//
// A turn changes the board at once and then glides on screen; it counts
// when it lands. Whatever the player or the solver does next first lets a
// gliding turn land, so every action meets a settled, counted position.
#include "model/Board.h"
#include "model/MoveHistory.h"
#include "model/Turn.h"
#include "session/GameClock.h"
#include "session/GameNumber.h"
#include "session/PlayerStore.h"
#include "session/SavedGame.h"
#include "solver/Solver.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Why a ring turns.
enum class TTurnCause {
  Made,   // the player's click or key
  Undone, // undo takes back the latest turn
  Redone, // redo plays again the latest turn taken back
  Solver, // a turn of the solver's solve
};

// Why every piece jumps to its cell at once, without a glide.
enum class TResetCause {
  Restarted, // a restart
  Undone,    // a restart taken back
  Redone,    // a restart taken back played again
};

// The message that comes once the turn that caused it has been handled.
enum class TReport {
  None,
  Success, // the player solved the board
  Solved,  // the solver did
  Hint,    // the one-time hint
};

// What shows the session: the window. Every call comes from inside a call
// of the session's, on the same thread.
class TSessionView {
public:
  virtual ~TSessionView() = default;
  // The board is about to be freed: nothing may point into it after this.
  virtual void BoardLeaving() = 0;
  // A new board is in place (the old one is gone): build its view.
  virtual void BoardReplaced() = 0;
  // The ring of the turn has turned on the board: its pieces glide now.
  virtual void TurnStarted(const TTurn& turn, TTurnCause cause) = 0;
  // The turn is counted: its pieces must stand on their cells now.
  virtual void TurnLanded(const TTurn& turn, TTurnCause cause) = 0;
  // The move count, the game state or what can be undone, redone or
  // solved may have changed.
  virtual void StateChanged() = 0;
  // A report is due: show it once the present event has been handled.
  virtual void ReportDue() = 0;
  // Pieces changed their cells all at once, without a glide (a restart,
  // or taking one back): every picture stands on its cell now.
  virtual void PositionReset(TResetCause cause) { (void)cause; }
  // The game's record (position, history, counts, whether it is on) has
  // changed and is settled: a turn landed, a restart, a board laid out or
  // loaded, a game ended. The session has kept it already.
  virtual void GameChanged() {}
  // Something that outlives a game can no longer be kept, or is kept
  // again, or a kept game was put aside: TakeStorageNotices says what to
  // tell the player, once the present event has been handled.
  virtual void StorageChanged() {}
};

// What outlives a game, by what the player is told about it.
enum class TKeptPart {
  Records,  // the records of wins
  Settings, // the settings that play changes (the one-time hint)
  Game,     // the game in progress, kept for the next start
  PutAside, // a kept game that could not be read, moved aside at the start
};

// Something to tell the player once: what is not being kept and why, or
// which kept game was put aside and why.
struct TStorageNotice {
  TKeptPart Part = TKeptPart::Game;
  std::string Reason;
  std::string File; // PutAside: where the game went
  friend bool operator==(const TStorageNotice&, const TStorageNotice&) = default;
};

// The win of the game just won, for its report.
struct TWinReport {
  TWin Win;
  bool Helped = false;    // with Show a move or Solve: no record
  bool NewRecord = false; // the puzzle's record as it stands now
};

class TGameSession {
public:
  // The one-time hint: it comes when the player's own moves since the start
  // of the program reach HintAt, while the store says it is still to come
  // (asked at every move, since the player may have had it already in an
  // earlier run or another copy).
  struct TRules {
    int HintAt = 0;
    // The time in milliseconds of a monotonic clock, for the game clock;
    // std::chrono::steady_clock when empty (tests give their own).
    std::function<std::int64_t()> Now;
  };

  // The most steps a game's history holds: what a saved game may hold.
  // Past it the oldest steps are given up, the start moving on with them.
  static constexpr int MaxHistory = MaxSavedSteps;

  TGameSession(TSessionView& view, TPlayerStore& store, TRules rules);
  ~TGameSession();
  TGameSession(const TGameSession&) = delete;
  TGameSession& operator=(const TGameSession&) = delete;

  // ------------------------------------------------------------ the puzzle

  // Every way a game comes in lands a gliding turn first, drops a report
  // still due for the old game (the window shows what is due before it asks
  // for another game), keeps the new game for the next start, or forgets
  // the old one when no game is on.

  // Replaces the board with a new one of the puzzle; kind or level 0 keeps
  // the current one. A scrambled board starts a game; an unscrambled one
  // waits for a new game. With `newPictures` the board gets a picture set
  // drawn afresh.
  void NewBoard(int kind, int level, bool scramble, bool newPictures = false);
  // Starts the game the number lays out, on the puzzle it names, with the
  // scramble settings of the data file and a picture set drawn afresh.
  void NewGame(const TGameNumber& number);
  // Replaces the board with the saved game as it was: its position, its
  // history open to undo and redo, its counts. The game must have been
  // read by ReadSavedGame, which checks all of it. Its number is kept only
  // when it lays out the same start here (the scramble settings may differ).
  void Load(const TSavedGame& game);
  // The game as a saved game, a gliding turn counted as landed.
  TSavedGame Save() const;
  // Takes this copy's place for its game in progress and, with `adopt`,
  // brings back a game cut short by a logout, a crash or a kill; true when
  // one came back. A kept game that does not read is put aside, and the
  // player told.
  bool BringBackCutShort(bool adopt);
  // The program ends. A gliding turn lands (a winning one is recorded); a
  // game the player abandoned is forgotten, one cut short otherwise (a
  // logout) is kept with its clock as it stands, for the next start.
  void Leave(bool abandoned);
  // The number of the game on the board, when it was laid out from one.
  const std::optional<TGameNumber>& Number() const { return number_; }
  // Frees the board (the window is closing); nothing when there is none.
  void ClearBoard();
  TBoard* Board() const { return board_.get(); }
  // The current puzzle (1 and 1 until a board of another is made).
  int Kind() const { return kind_; }
  int Level() const { return level_; }
  // True while no game is in progress.
  bool Idle() const { return idle_; }
  // The picture set the board is shown with: 0..3 (3 is set 0 again, so
  // the shapes come up half the time).
  int Pictures() const { return pictures_; }
  void SetPictures(int pictures);
  // A game in progress on a board not yet solved: turns are taken.
  bool Playing() const;

  // ---------------------------------------------------------------- counts

  // Moves on the board since it was laid out: turns made, redone and the
  // solver's, less those taken back.
  int MoveCount() const { return moveCount_; }
  // The player's own moves since the start of the program, less those taken
  // back: what the one-time hint waits for.
  int HintTurns() const { return hintTurns_; }
  bool CanUndo() const { return Playing() && history_.CanUndo(); }
  bool CanRedo() const { return Playing() && history_.CanRedo(); }
  // Raised by every change of position (a new board, every turn started):
  // an answer worked out for an older position is stale.
  std::uint64_t Generation() const { return generation_; }

  // ------------------------------------------------------------- the clock
  // The game's playing time in milliseconds: from its first turn to its
  // winning turn, less the pauses. A saved game keeps it.
  std::int64_t PlayingTime() const;
  // The clock stands still while the window is hidden or minimised or a
  // dialog of the game is open: the window says so whenever that changes.
  void PauseClock(bool paused);

  // ------------------------------------------------------------------ par
  // The length of the solver's way from the game's starting position, in
  // single steps as the move count counts them; none until it is known
  // (the window works it out on the solver's worker) and for a board that
  // is no game. A saved game keeps it.
  const std::optional<int>& Par() const { return par_; }
  // Raised by every board laid out, loaded or restored: a par worked out
  // for another game is dropped by OfferPar.
  std::uint64_t GameSerial() const { return gameSerial_; }
  void OfferPar(std::uint64_t gameSerial, int par);
  // The game's starting position, detached, for working out its par.
  TPosition StartPosition() const;

  // ----------------------------------------------------------------- help
  // Show a move or Solve was used in this game: its win is "with help" and
  // enters no record. The solver's turns note it themselves; the window
  // notes a move shown.
  bool Helped() const { return helped_; }
  void NoteHelp();

  // ----------------------------------------------------------------- turns
  // Each answers false, changing nothing, when the turn is refused: no game
  // in progress, the board solved, nothing to undo or redo, or a turn that
  // names no working centre. A refused action still lets a gliding turn
  // land first.

  // The player's turn, by click or key. It ends a solve under way.
  bool Turn(const TTurn& turn);
  bool Undo();
  bool Redo();
  // A turn of the solve under way; refused when no solve runs.
  bool SolverTurn(const TTurn& turn);
  // Puts the board back to the game's starting position at once, the move
  // count with it; Undo takes the restart back as one step. Refused when
  // not playing or when no turn has been made since the start or the
  // latest restart.
  bool Restart();
  bool CanRestart() const;

  // True while the latest turn's pieces glide.
  bool Turning() const { return running_.has_value(); }
  // The gliding turn and why it turns; meaningful while Turning().
  const std::optional<TTurn>& RunningTurn() const { return running_; }
  TTurnCause RunningCause() const { return runningCause_; }
  // The gliding turn lands now: it is counted, its pieces are put on their
  // cells, and a report it brings becomes due. Nothing when none glides.
  void Land();

  // --------------------------------------------------------------- reports

  // A report belongs to the game it was made for: a game brought in since
  // drops it.
  TReport DueReport() const { return due_; }
  // The report due is shown now: it is no longer due, and the success or
  // the solver's report ends the game. Answers which report it was.
  TReport TakeReport();
  // While a report is on show, no solve starts.
  bool ReportShowing() const { return reportShowing_; }
  // The report on show was closed. After the success or the solver's
  // report a fresh board of the puzzle waits for a new game, unless
  // another game came in meanwhile.
  void ReportClosed();
  // The last win: what the success report says. It was recorded the moment
  // the winning turn landed.
  const TWinReport& LastWin() const { return lastWin_; }

  // --------------------------------------------------- what outlives a game
  // What the player has not been told yet, oldest first; taking them
  // empties the list. Each fault is told once, and again only when it
  // changes.
  std::vector<TStorageNotice> TakeStorageNotices();

  // ---------------------------------------------------- the solver's plan
  // The plan is a way from the present position to the solved board. Once
  // the solver has given one, every turn keeps it true: a turn that follows
  // it shortens it, any other turn adds the turn that takes it back. So a
  // player who follows the shown moves always reaches the end.

  // True when the solver should be asked for a plan: none is known, or the
  // position was left by a turn off the plan (or by undo or redo).
  bool WantsPlan() const;
  // The solver's answer for the position of `generation`. Dropped when the
  // position has changed since; kept when there is no plan yet or when it
  // is no longer than the present plan. Answers whether a plan is known
  // now (an answer of no turns for an unsolvable position gives none).
  bool OfferPlan(std::uint64_t generation, const std::vector<TTurn>& turns);
  // The plan's next turn; none when no plan is known or the board is solved.
  std::optional<TTurn> NextPlannedTurn() const;
  const std::deque<TTurn>& Plan() const { return plan_; }

  // ----------------------------------------------------------------- solve

  // True while the solver plays the plan.
  bool Solving() const { return solving_; }
  // Starts a solve; refused (false) when not playing, when a solve runs, or
  // while a report is due or on show (one report at a time).
  bool StartSolving();
  // Ends the solve; the gliding turn, if any, goes on gliding.
  void StopSolving();

private:
  bool Start(const TTurn& turn, TTurnCause cause, TMover by);
  void Replace(int kind, int level, std::unique_ptr<TBoard> board, bool playing);
  // The new game is in place: the view hears of it and it is kept.
  void Arrived();
  void LayOut(const TGameNumber& number);
  // The player's count toward the hint once a turn of `cause` lands.
  int HintTurnsAfter(TTurnCause cause) const;
  void Jump(const std::vector<TTurn>& turns, TResetCause cause);
  void DrawPictures();
  // The history is full: its oldest steps go, the start moving on.
  void MakeRoom();
  // The winning turn has landed: the record, the kept game.
  void Won(bool players);
  // What outlives a game, after every settled change.
  void Keep(TKeptChange::TWhat what, const TTurn& turn = {}, TMover by = TMover::Player);
  void KeepWhole();
  void Note(TKeptPart part, const std::string& failure);
  void FollowPlan(const TTurn& turn, TTurnCause cause);
  void Arm(TReport report);
  // The game's starting position on a board of its own: the present one
  // with the turns since the start (or the latest restart) taken back.
  std::unique_ptr<TBoard> StartBoard() const;

  TSessionView& view_;
  TPlayerStore& store_;
  TRules rules_;
  std::unique_ptr<TBoard> board_;
  int kind_ = 1;
  int level_ = 1;
  bool idle_ = true;
  int moveCount_ = 0;
  int hintTurns_ = 0;
  bool hintGiven_ = false;
  TMoveHistory history_;
  std::optional<TGameNumber> number_;
  std::uint64_t generation_ = 0;
  std::uint64_t gameSerial_ = 0;
  std::optional<int> par_;
  bool helped_ = false;
  // The board was laid out (or loaded) as a game, not left unscrambled.
  bool isGame_ = false;
  TGameClock clock_;

  std::optional<TTurn> running_;
  TTurnCause runningCause_ = TTurnCause::Made;
  TMover runningMover_ = TMover::Player;

  TReport due_ = TReport::None;
  TReport showing_ = TReport::None;
  std::uint64_t dueSerial_ = 0; // the game the report due or on show belongs to
  bool reportShowing_ = false;
  TWinReport lastWin_;
  int pictures_ = 0;

  // The fault last told for each part (empty: none), and what is still to
  // be told.
  std::string faults_[4];
  std::vector<TStorageNotice> notices_;

  std::deque<TTurn> plan_;
  bool planKnown_ = false;
  bool onPlan_ = false;
  bool solving_ = false;
};
