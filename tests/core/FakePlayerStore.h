#pragma once
// What outlives a game, kept in memory for the session's tests: the records
// per puzzle, the one-time hint's switch and the game kept, with the changes
// applied as a store must apply them. Each part can be made to fail.
#include "model/MoveHistory.h"
#include "session/PlayerStore.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sessiongames {

class TFakeStore : public TPlayerStore {
public:
  // The records: wins and fewest moves per puzzle.
  struct TFakeRecord {
    int Won = 0;
    int Moves = 0;
  };
  std::map<std::pair<int, int>, TFakeRecord> Records;
  std::vector<TWin> Wins;
  bool Hint = true;
  int HintsShown = 0;
  // The game kept, as the store would bring it back: nothing when none is.
  std::optional<TSavedGame> Kept() const {
    if (!kept_) return std::nullopt;
    TSavedGame game = *kept_;
    game.Steps = history_.Steps();
    game.Place = history_.Place();
    game.MoveCount = static_cast<int>(history_.PathFromStart().size());
    return game;
  }
  int WholeKeeps = 0;
  int Changes = 0;
  // A game cut short waiting in the store, and one that does not read.
  std::optional<TSavedGame> CutShort;
  std::string UnreadFile;
  // Set to make a part fail with this reason.
  std::string RecordsFail, SettingsFail, GameFail;

  TRecorded RecordWin(int kind, int level, const TWin& win) override {
    Wins.push_back(win);
    if (!RecordsFail.empty()) return {false, RecordsFail};
    TFakeRecord& record = Records[{kind, level}];
    const bool better = record.Won == 0 || win.Moves < record.Moves;
    ++record.Won;
    if (better) record.Moves = win.Moves;
    return {better, {}};
  }
  bool HintEnabled() override { return Hint; }
  std::string HintShown() override {
    ++HintsShown;
    if (!SettingsFail.empty()) return SettingsFail;
    Hint = false;
    return {};
  }
  TClaimed ClaimGame(bool adopt) override {
    TClaimed claimed;
    claimed.Failure = GameFail;
    if (!UnreadFile.empty()) {
      claimed.PutAside = std::exchange(UnreadFile, {});
      claimed.PutAsideReason = "line 3: not a turn";
    }
    if (adopt) claimed.Game = std::exchange(CutShort, std::nullopt);
    return claimed;
  }
  std::string KeepGame(const TSavedGame& game) override {
    if (!GameFail.empty()) return GameFail;
    kept_ = game;
    history_.Load(game.Steps, game.Place);
    ++WholeKeeps;
    return {};
  }
  std::string KeepChange(const TKeptChange& change) override {
    if (!GameFail.empty()) return GameFail;
    if (!kept_) return "no game kept";
    ++Changes;
    using W = TKeptChange::TWhat;
    if (change.What == W::Made) history_.Made(change.Turn, change.By);
    if (change.What == W::Restarted) history_.Restarted();
    if (change.What == W::Undone) history_.UndoStep();
    if (change.What == W::Redone) history_.RedoStep();
    kept_->HintTurns = change.HintTurns;
    kept_->PlayingTime = change.PlayingTime;
    kept_->Par = change.Par;
    kept_->Helped = change.Helped;
    return {};
  }
  std::string ForgetGame() override {
    if (!GameFail.empty()) return GameFail;
    kept_.reset();
    return {};
  }

private:
  std::optional<TSavedGame> kept_;
  TMoveHistory history_;
};

} // namespace sessiongames
