#pragma once
// The game clock: the playing time of one game in milliseconds. It starts
// with the game's first turn, stands still while paused and stops for good
// when the game is won. It reads the time from a monotonic clock it is
// given, so that a test can script every instant.
#include <cstdint>
#include <functional>
#include <optional>

class TGameClock {
public:
  // `now`: milliseconds of a monotonic clock; steady_clock when empty.
  explicit TGameClock(std::function<std::int64_t()> now);

  // The playing time so far.
  std::int64_t Elapsed() const;
  // A new game: 0, waiting for its first turn.
  void Reset();
  // Goes on from `elapsed`, counting at once when `started` (a game taken
  // up again), else waiting for the first turn.
  void Resume(std::int64_t elapsed, bool started);
  // The game's first turn: counting begins. Nothing once it has begun, or
  // after the win.
  void Start();
  // The game is won: the time stays as it is until the next game.
  void Stop();
  // The window's pauses; a repeated call changes nothing. The pause belongs
  // to the window, not to the game, so it outlives Reset and Resume.
  void Pause(bool paused);

private:
  std::int64_t Now() const;
  bool Counting() const { return started_ && !stopped_ && !paused_; }
  // Adds the time since `since_` and stops counting from there.
  void Bank();
  // Counts from now when the clock should be counting.
  void Follow();

  std::function<std::int64_t()> now_;
  std::int64_t banked_ = 0;           // the time counted before `since_`
  std::optional<std::int64_t> since_; // counting since this instant
  bool started_ = false;
  bool stopped_ = false;
  bool paused_ = false;
};
