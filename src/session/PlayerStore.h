#pragma once
// What outlives a game: the player's records, the settings that play itself
// changes, and the game in progress kept for the next start. The session
// decides when each of them is written (session/GameSession.h); where they
// are kept is this port's business: the player's folder on the desktop
// (store/PlayerFolder.h), the browser's storage in a page.
//
// No call throws for a storage fault: each answers why it failed, an empty
// text when it did not, and play goes on either way.
#include "model/MoveHistory.h"
#include "model/Turn.h"
#include "session/SavedGame.h"

#include <cstdint>
#include <optional>
#include <string>

// A game won by the player alone.
struct TWin {
  int Moves = 0;
  std::optional<int> Par;
  std::int64_t TimeMs = 0;
};

// One change of the game in progress since it was last kept whole: a step
// of its history made, undone or redone, or only its figures changed. The
// figures are those of the game after the change.
struct TKeptChange {
  enum class TWhat {
    Made,      // a turn: Turn, By
    Restarted, // a restart
    Undone,    // the latest step taken back
    Redone,    // the latest step taken back played again
    Figures,   // no step: the clock, the par or the help changed
  };
  TWhat What = TWhat::Figures;
  TTurn Turn{};
  TMover By = TMover::Player;
  int HintTurns = 0;
  std::int64_t PlayingTime = 0;
  std::optional<int> Par;
  bool Helped = false;

  friend bool operator==(const TKeptChange&, const TKeptChange&) = default;
};

class TPlayerStore {
public:
  virtual ~TPlayerStore() = default;

  // ------------------------------------------------------------ records
  struct TRecorded {
    // The win beats the puzzle's record as it stands once merged with what
    // other copies of the game stored meanwhile.
    bool NewRecord = false;
    std::string Failure;
  };
  // Counts the win into the puzzle's record, now.
  virtual TRecorded RecordWin(int kind, int level, const TWin& win) = 0;

  // ------------------------------------------- settings that play changes
  // Whether the one-time hint is still to come (another copy may have
  // shown it meanwhile).
  virtual bool HintEnabled() = 0;
  // The hint was shown: it never comes again.
  virtual std::string HintShown() = 0;

  // -------------------------------------------------- the game in progress
  struct TClaimed {
    // The game cut short that this copy brings back.
    std::optional<TSavedGame> Game;
    // A kept game that could not be read (or was too large) was moved
    // aside to this file, whole; empty when none was.
    std::string PutAside;
    // Why it could not be read.
    std::string PutAsideReason;
    // Why no game can be kept in this run; empty when one can.
    std::string Failure;
  };
  // Takes this copy's place for its game in progress. With `adopt`, a
  // game cut short by a logout, a crash or a kill comes back in it.
  virtual TClaimed ClaimGame(bool adopt) = 0;
  // The game in progress, whole: a new game, a game opened or brought back.
  virtual std::string KeepGame(const TSavedGame& game) = 0;
  // A change of the game last kept, at a cost that does not grow with the
  // game's history.
  virtual std::string KeepChange(const TKeptChange& change) = 0;
  // The game is over (won, abandoned, replaced): it must not come back.
  virtual std::string ForgetGame() = 0;
};
