/*
 * Queues what the session reports, in the order it comes, until the page takes it. The overrides
 * pass through Add, and those for landed turns and resets also build the spoken line from the
 * watched session's board and move count. Before Watch is called those lines stay empty.
 */
#include "SessionEvents.h"

#include "store/Announcements.h"

#include <utility>

const char* CauseName(TTurnCause cause) {
  switch (cause) {
  case TTurnCause::Made: return "made";
  case TTurnCause::Undone: return "undone";
  case TTurnCause::Redone: return "redone";
  case TTurnCause::Solver: return "solver";
  }
  return "";
}

const char* CauseName(TResetCause cause) {
  switch (cause) {
  case TResetCause::Restarted: return "restarted";
  case TResetCause::Undone: return "undone";
  case TResetCause::Redone: return "redone";
  }
  return "";
}

void TSessionEvents::PositionReset(TResetCause cause) {
  Add("positionReset", {}, CauseName(cause),
      session_ ? JumpLine(cause, session_->MoveCount()) : std::string());
}

void TSessionEvents::TurnStarted(const TTurn& turn, TTurnCause cause) {
  Add("turnStarted", turn, CauseName(cause));
}

void TSessionEvents::TurnLanded(const TTurn& turn, TTurnCause cause) {
  // Without a session, a board or a centre at that place, the event still goes out, with an empty
  // line.
  const TBtn* centre =
      session_ && session_->Board() ? session_->Board()->CentreAt(turn.Row, turn.Col) : nullptr;
  // The count has changed already when a turn lands.
  Add("turnLanded", turn, CauseName(cause),
      centre ? TurnLine(*centre, turn, cause, session_->MoveCount()) : std::string());
}

// The exchange leaves an empty list behind, so no event is handed out twice.
std::vector<TSessionEvent> TSessionEvents::Take() { return std::exchange(events_, {}); }

void TSessionEvents::Add(const char* type, std::optional<TTurn> turn, const char* cause,
                         std::string line) {
  events_.push_back({type, turn, cause, std::move(line)});
}
