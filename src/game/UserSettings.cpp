#include "game/UserSettings.h"

#include "store/Settings.h"

void ReadUserSettings(const TEncriptor& store) {
  Gyre::LEFT = Settings::LEFT.Read(store);
  Gyre::TOP = Settings::TOP.Read(store);
  // Used within their ranges, so that a turn always ends and the largest
  // board fits the screen; a value outside was edited in by hand.
  Gyre::DELTAMOVE = Settings::DELTAMOVE.ReadClamped(store);
  Gyre::SMOOTH = Settings::SMOOTH.ReadClamped(store);
  Gyre::FISHSIZE = Settings::FISHSIZE.ReadClamped(store);
  // Any value outside the placements means "leave the window where it is".
  Gyre::WINPOS = Settings::WINPOS.Read(store);
  Gyre::LASTGAME = Settings::LASTGAME.Read(store) != 0;
}

std::pair<int, int> StartPuzzle(const TEncriptor& store) {
  if (!Gyre::LASTGAME) return {1, 1};
  const int kind = Settings::LASTPUZZLE.Read(store);
  const int level = Settings::LASTLEVEL.Read(store);
  // A stored puzzle that does not exist would give a board without cells.
  if (!Settings::LASTPUZZLE.InRange(kind) || !Settings::LASTLEVEL.InRange(level)) return {1, 1};
  return {kind, level};
}

void SaveUserSettings(TEncriptor& store, std::optional<QPoint> place, int kind, int level) {
  if (place) {
    Settings::LEFT.Write(store, place->x());
    Settings::TOP.Write(store, place->y());
  }
  if (Gyre::LASTGAME) {
    Settings::LASTPUZZLE.Write(store, kind);
    Settings::LASTLEVEL.Write(store, level);
  }
  store.Save(false);
}
