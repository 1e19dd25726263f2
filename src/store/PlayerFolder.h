#pragma once
// The player's store on the desktop: records and the settings play changes
// in the data file, the game in progress in the player's folder beside it
// (store/GameKeeper.h). Every fault of the disk is answered as a text,
// never thrown; a change the data file could not take stays pending in the
// store and goes in with its next save that succeeds.
#include "session/PlayerStore.h"
#include "store/DataFile.h"
#include "store/GameKeeper.h"

#include <string>

class TPlayerFolder : public TPlayerStore {
public:
  // `store` is the data file, which outlives this object.
  TPlayerFolder(TEncriptor& store, std::string folder = ".");

  TRecorded RecordWin(int kind, int level, const TWin& win) override;
  bool HintEnabled() override;
  std::string HintShown() override;
  TClaimed ClaimGame(bool adopt) override;
  std::string KeepGame(const TSavedGame& game) override;
  std::string KeepChange(const TKeptChange& change) override;
  std::string ForgetGame() override;

  // The folder the player last saved a game to or opened one from; empty
  // when none is known.
  std::string GameFolder() const;
  std::string RememberGameFolder(const std::string& folder);

  const TGameKeeper& Keeper() const { return keeper_; }

private:
  // Saves the data file's changes; answers why that failed.
  std::string Save();

  TEncriptor& store_;
  TGameKeeper keeper_;
};
