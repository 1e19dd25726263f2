#pragma once
// Keeps the game in progress of this running copy in the player's folder,
// so that a game cut short (the session ended, a crash, a kill, a power
// cut) comes back at the next start.
//
// Each running copy holds a slot N of its own: it keeps "Unfinished-N.lock"
// locked (flock) for as long as it runs, and its game in progress in
// "Unfinished-N.gyrandel" (a saved game, replaced whole at every change).
// A flock dies with its process however that ends, so a slot whose lock
// can be taken belongs to no running copy, and a game found in it was cut
// short. Two copies in one folder thus never take each other's game, and
// every game cut short stays until a start adopts it. The lock files stay:
// removing one would race with a copy just locking it.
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
  // cut short is preferred (the latest written), and that game's text is
  // answered; without, one without a game, so that games cut short wait for
  // a later start. Answers nothing when no game was adopted, also when no
  // slot could be taken (a read-only folder): the keeper then keeps
  // nothing. Claiming again first lets the slot held go.
  std::optional<std::string> Claim(bool adopt);
  bool Claimed() const { return lockFd_ >= 0; }

  // Writes the game in progress; answers the reason when that failed, an
  // empty text otherwise (also when no slot is held).
  std::string Keep(const std::string& text);
  // The game is over (won, abandoned, replaced): it must not come back.
  void Forget();

  // A game file that cannot be read is renamed aside ("...gyrandel.unread"),
  // neither adopted again nor lost.
  void PutAside();

  // The game file of the slot held; empty when none is held.
  std::string GameFile() const;

private:
  void Release();

  std::string folder_;
  int slot_ = 0;
  int lockFd_ = -1;
};
