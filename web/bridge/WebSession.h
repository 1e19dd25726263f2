#pragma once
// The game session as a page calls it: every rule stays in TGameSession;
// this class only turns its calls and answers into plain JS values
// (numbers, texts, arrays and objects) and keeps what the session reports
// for the page to take (TakeEvents). web/bridge/README.md describes each
// call as the page sees it.
#include "SessionEvents.h"
#include "WebStore.h"

#include "session/GameSession.h"

#include <emscripten/val.h>

#include <string>

class TWebSession {
public:
  // `storage`: the page's key/value storage (WebStore.h).
  explicit TWebSession(emscripten::val storage);

  // Games coming in.
  void NewBoard(int kind, int level);
  // As the desktop's menus ask: a puzzle chosen lays out its board solved,
  // waiting for a new game, with pictures drawn afresh; a new game keeps
  // the picture set.
  void NewBoardAs(int kind, int level, bool scramble, bool newPictures) {
    session_.NewBoard(kind, level, scramble, newPictures);
  }
  emscripten::val NewGame(const std::string& number);
  emscripten::val Load(const std::string& text);
  std::string Save() const;
  bool BringBack();
  void Leave(bool abandoned);

  // The board and the state.
  emscripten::val Board() const;
  emscripten::val State() const;
  int MoveCount() const { return session_.MoveCount(); }
  bool Idle() const { return session_.Idle(); }
  bool Solved() const;
  std::string Number() const;
  double Generation() const { return static_cast<double>(session_.Generation()); }
  double GameSerial() const { return static_cast<double>(session_.GameSerial()); }
  void PauseClock(bool paused) { session_.PauseClock(paused); }

  // Play.
  bool Turn(int row, int col, bool advance) { return session_.Turn({row, col, advance}); }
  void Land() { session_.Land(); }
  bool Undo() { return session_.Undo(); }
  bool Redo() { return session_.Redo(); }
  bool Restart() { return session_.Restart(); }

  // Reports.
  std::string DueReport() const;
  emscripten::val TakeReport();
  void ReportClosed() { session_.ReportClosed(); }

  // The solver's side: positions for a worker, its answers back.
  emscripten::val Position() const;
  emscripten::val StartPosition() const;
  bool WantsPlan() const { return session_.WantsPlan(); }
  bool OfferPlan(double generation, const emscripten::val& turns);
  emscripten::val NextPlannedTurn() const;
  void NoteHelp() { session_.NoteHelp(); }
  void OfferPar(double gameSerial, int par);
  bool StartSolving() { return session_.StartSolving(); }
  void StopSolving() { session_.StopSolving(); }
  bool SolverTurn(int row, int col, bool advance) {
    return session_.SolverTurn({row, col, advance});
  }

  // What the session reported, and what the player is to be told about
  // the storage, since the last take.
  emscripten::val TakeEvents();
  emscripten::val TakeStorageNotices();

  // Lines a screen reader says, in the data file's words as the desktop
  // says them: the board that came in, the move on show. (A turn's and a
  // reset's lines come with their events.)
  std::string BoardLine() const;
  std::string ShownMoveLine(const std::string& statusText, int row, int col) const;
  // The place this page's game in progress is kept in (N of
  // "Unfinished-N.gyrandel"), 0 when none was taken.
  int Slot() const { return store_.Slot(); }

  // The player's records: [{kind, level, won, moves, movesPar, timeMs,
  // time}] for every puzzle, in the desktop's records table's order.
  emscripten::val Records();
  // Clears every puzzle's record, as the desktop's Records dialog does;
  // answers why it could not be kept ("" when it was).
  std::string ClearRecords() { return store_.ClearRecords(); }

  // The player's settings by entry name ("DELTAMOVE", "SMOOTH",
  // "HINTENABLED", ...), kept in the player's data file as on the desktop.
  // SetSetting answers why it could not be kept ("" when it was).
  int Setting(const std::string& name);
  std::string SetSetting(const std::string& name, int value);

private:
  TSessionEvents events_;
  TWebStore store_;
  TGameSession session_;
};

// A text of the shipped data file by its entry's name, as the desktop reads
// it (a later entry missing from the file gives its built-in default).
std::string CatalogueText(const std::string& name);
// The puzzle menu: [{group, puzzles: [{kind, level, caption}]}] in the
// desktop's order, and whether the data file groups it in submenus.
emscripten::val PuzzleMenu();
bool GroupedPuzzleMenu();

// The glide of a turn (session/Glide.h): `pieces` is [[x, y, targetX,
// targetY], ...]; answers every pass, each [[x, y], ...] for the pieces in
// order, the last with every piece on its target.
emscripten::val GlidePasses(const emscripten::val& pieces, int step);

// The solver, for a worker's own instance of the module: a position as
// Position() gives it, the turns that solve it (null when none does).
emscripten::val SolvePosition(const emscripten::val& position);
emscripten::val SolvePositionQuickly(const emscripten::val& position);
// The par of a game's start (StartPosition()), null when it has none.
emscripten::val ParOfPosition(const emscripten::val& position);
