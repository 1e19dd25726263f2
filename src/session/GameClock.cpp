/*
 * Adds up playing time as a banked total plus the open stretch since `since_`, which is set
 * exactly while the clock counts.
 */
#include "session/GameClock.h"

#include <algorithm>
#include <chrono>
#include <utility>

TGameClock::TGameClock(std::function<std::int64_t()> now) : now_(std::move(now)) {}

std::int64_t TGameClock::Now() const {
  if (now_) return now_();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t TGameClock::Elapsed() const {
  // A clock that goes backwards (it should not) takes nothing away.
  return since_ ? banked_ + std::max<std::int64_t>(0, Now() - *since_) : banked_;
}

void TGameClock::Bank() {
  banked_ = Elapsed();
  since_.reset();
}

void TGameClock::Follow() {
  if (Counting() && !since_) since_ = Now();
}

void TGameClock::Reset() { Resume(0, false); }

void TGameClock::Resume(std::int64_t elapsed, bool started) {
  banked_ = elapsed;
  // Follow keeps an instant already set, so the old game's time would run on into this one.
  since_.reset();
  started_ = started;
  stopped_ = false;
  Follow();
}

void TGameClock::Start() {
  if (started_) return;
  started_ = true;
  Follow();
}

void TGameClock::Stop() {
  Bank();
  stopped_ = true;
}

// Started at 2000 and paused at 5000, the clock banks 3000; unpaused at 9000, it reads 4000 at
// 10000.
void TGameClock::Pause(bool paused) {
  if (paused == paused_) return;
  if (paused) Bank();
  paused_ = paused;
  Follow();
}
