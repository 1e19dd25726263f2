#include "game/ParFinder.h"

#include "session/GameSession.h"
#include "session/Par.h"

TParFinder::TParFinder(QObject* parent, TGameSession& session)
    : QObject(parent), session_(session) {}

TParFinder::~TParFinder() {
  // The worker ends before the session it answers to.
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

void TParFinder::GameChanged() {
  if (session_.Idle() || session_.Par() || !session_.Board()) return;
  const std::uint64_t serial = session_.GameSerial();
  if (serial == serial_) return;
  serial_ = serial;
  // Taken here, on the window's thread; the worker sees only the copy.
  // Assigning stops and joins the worker of an earlier game.
  worker_ = std::jthread([this, serial, start = session_.StartPosition()](std::stop_token stop) {
    const auto par = ParOf(start, stop);
    if (!par || stop.stop_requested()) return;
    QMetaObject::invokeMethod(
        this, [this, serial, par = *par] { session_.OfferPar(serial, par); }, Qt::QueuedConnection);
  });
}
