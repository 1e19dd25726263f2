#pragma once
// The session's view in the web build: instead of drawing, it writes down
// what the session reports, in order, for the page to take after each call
// and show (the window on the desktop reacts to the same calls at once).
#include "session/GameSession.h"

#include <optional>
#include <string>
#include <vector>

struct TSessionEvent {
  // "boardLeaving", "boardReplaced", "turnStarted", "turnLanded",
  // "stateChanged", "reportDue", "positionReset", "gameChanged",
  // "storageChanged".
  std::string Type;
  // For a turn: the centre, the way it goes and why it turns ("made",
  // "undone", "redone", "solver"); for a position reset why every piece
  // jumped ("restarted", "undone", "redone").
  std::optional<TTurn> Turn;
  std::string Cause;
  // What a screen reader says of a turn that landed or a position reset,
  // as the desktop says it, with the moves it leaves.
  std::string Line;
};

class TSessionEvents : public TSessionView {
public:
  // The session whose board and count the spoken lines read; set once it
  // stands, since it is made with this view.
  void Watch(const TGameSession& session) { session_ = &session; }

  void BoardLeaving() override { Add("boardLeaving"); }
  void BoardReplaced() override { Add("boardReplaced"); }
  void TurnStarted(const TTurn& turn, TTurnCause cause) override;
  void TurnLanded(const TTurn& turn, TTurnCause cause) override;
  void StateChanged() override { Add("stateChanged"); }
  void ReportDue() override { Add("reportDue"); }
  void PositionReset(TResetCause cause) override;
  void GameChanged() override { Add("gameChanged"); }
  void StorageChanged() override { Add("storageChanged"); }

  // Everything reported since the last take, oldest first.
  std::vector<TSessionEvent> Take();

private:
  void Add(const char* type, std::optional<TTurn> turn = {}, const char* cause = "",
           std::string line = {});
  const TGameSession* session_ = nullptr;
  std::vector<TSessionEvent> events_;
};

const char* CauseName(TTurnCause cause);
const char* CauseName(TResetCause cause);
