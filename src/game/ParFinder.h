#pragma once
// Works out the par of the game on the board (the length of the solver's
// way from its starting position) on a worker thread of its own, as soon
// as a game is on, and hands it to the session, which keeps it for the
// report of the win.
#include <QObject>

#include <cstdint>
#include <thread>

class TGameSession;

class TParFinder : public QObject {
  Q_OBJECT
public:
  TParFinder(QObject* parent, TGameSession& session);
  ~TParFinder() override;

  // The game may have changed: a game without a par gets one worked out;
  // the work for a game since replaced is stopped.
  void GameChanged();

private:
  TGameSession& session_;
  std::uint64_t serial_ = 0; // the game worked on
  std::jthread worker_;
};
