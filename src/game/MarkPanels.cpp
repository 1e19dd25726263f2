#include "game/MarkPanels.h"

#include "game/BoardSpeech.h"
#include "game/BoardView.h"

#include <QLatin1String>

#include <utility>

namespace {

// "L_3": the part of a marker's names after "H", "HB" or "HSH".
QString MarkerSuffix(const char* letter, int number) {
  return QLatin1String(letter) + QLatin1Char('_') + QString::number(number);
}

} // namespace

bool TMarkPanels::Holds(const QWidget* control) const {
  for (const QWidget* w = control; w; w = w->parentWidget())
    if (w == Left || w == Right || w == Top || w == Bottom) return true;
  return false;
}

void CreateMarkers(QWidget* owner, const TMarkPanels& panels, const TBoard& board,
                   const ImageList& images, const THoverEvent& hover) {
  auto add = [&](int number, int imageIndex, TCustPnl* panel) {
    const int at = (number - 1) * Gyre::FISHSIZE;
    // The right and bottom markers stand one pixel in, flush with the
    // panel's outer edge.
    const auto [letter, origin] = panel == panels.Left    ? std::pair{"L", QPoint(0, at)}
                                  : panel == panels.Right ? std::pair{"R", QPoint(1, at)}
                                  : panel == panels.Top   ? std::pair{"T", QPoint(at, 0)}
                                                          : std::pair{"B", QPoint(at, 1)};
    // The side markers tell a screen reader which picture belongs in the
    // row; those above and below only frame the board.
    const bool side = panel == panels.Left || panel == panels.Right;
    CreateMarker(owner, panel, MarkerSuffix(letter, number), origin, images, imageIndex, hover,
                 side ? RowMarkerSpeech(number, images, imageIndex) : QString());
  };
  for (int r = 1; r <= board.RowCount; ++r) {
    add(r, r - 1, panels.Left);
    add(r, r - 1, panels.Right);
  }
  const int k = images.Count();
  for (int n = 1; n <= board.ColCount + 2; ++n) {
    add(n, k - 2, panels.Top);
    add(n, k - 1, panels.Bottom);
  }
}

void RemoveMarkers(QWidget* owner, const TBoard& board) {
  for (int n = 1; n <= board.ColCount + 2; ++n)
    for (const char* letter : {"L", "R", "T", "B"})
      FreeMarker(owner, MarkerSuffix(letter, n));
}
