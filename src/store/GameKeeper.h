#pragma once
// Keeps the game in progress of this running copy in the player's folder,
// so that a game cut short (the session ended, a crash, a kill, a power
// cut) comes back at the next start.
//
// Each running copy holds a slot N of its own: it keeps "Unfinished-N.lock"
// locked (flock) for as long as it runs, and its game in progress in
// "Unfinished-N.gyrandel" (a saved game, written whole) with the changes
// since in "Unfinished-N.journal" (store/GameJournal.h), one line each, so
// that a turn costs the same on disk in a long game as in a short one. Now
// and then the game is written whole again and the journal begun anew.
//
// A flock dies with its process however that ends, so a slot whose lock
// can be taken belongs to no running copy, and a game found in it was cut
// short. Two copies in one folder thus never take each other's game, and
// every game cut short stays until a start adopts it. The lock files stay:
// removing one would race with a copy just locking it.
#include "session/PlayerStore.h"
#include "store/KeptGame.h"

#include <cstddef>
#include <optional>
#include <string>

class TGameKeeper {
public:
  static constexpr const char* Prefix = "Unfinished-";

  explicit TGameKeeper(std::string folder = ".");
  ~TGameKeeper(); // the lock goes; the game stays for the next start
  TGameKeeper(const TGameKeeper&) = delete;
  TGameKeeper& operator=(const TGameKeeper&) = delete;

  // Takes a slot no running copy holds. With `adopt`, one that holds a game
  // cut short is preferred (the latest written), and that game, its journal
  // replayed and checked whole, is answered; without, one without a game,
  // so that games cut short wait for a later start. A game that does not
  // read, or is too large, is renamed aside under a name of its own and
  // never overwritten. When no slot can be taken (a read-only folder), the
  // answer says why, and so does every later call. Claiming again first
  // lets the slot held go.
  TPlayerStore::TClaimed ClaimGame(bool adopt);
  bool Claimed() const { return lockFd_ >= 0; }

  // The game in progress, whole.
  std::string KeepGame(const TSavedGame& game);
  // A change of the game last kept, as a line appended to the journal.
  std::string KeepChange(const TKeptChange& change);
  // The game is over (won, abandoned, replaced): it must not come back.
  std::string ForgetGame();

  // The files of the slot held; empty when none is held.
  std::string GameFile() const;
  std::string JournalFile() const;

private:
  void Release();
  // Reads the slot's game and journal into `claimed`, or puts them aside;
  // false when they could be neither read nor put aside.
  bool BringBack(TPlayerStore::TClaimed& claimed);
  bool PutAside(const std::string& reason, TPlayerStore::TClaimed& claimed);
  // Writes the game's text whole and begins the journal anew.
  std::string WriteWhole(const std::string& text);
  void CloseJournal();
  // Why nothing can be kept now; empty when something can.
  std::string Unavailable() const;

  std::string folder_;
  int slot_ = 0;
  int lockFd_ = -1;
  std::string claimFailure_;
  // The game as kept, with every change applied; none while no game is.
  std::optional<TKeptGame> kept_;
  // Open for appending while the journal on disk follows the game file and
  // ends with a whole line; otherwise the next change writes all whole.
  int journalFd_ = -1;
  std::size_t gameSize_ = 0;
  std::size_t journalSize_ = 0;
};
