#pragma once
// What must hold of the main window whatever the player did: checks shared
// by the bad-settings and the monkey tests. Each answers an empty text when
// all is well, else what is wrong.
#include "game/BoardView.h"
#include "game/MainWindow.h"
#include "platform/BevelBox.h"
#include "store/Catalogue.h"

#include <QWidget>

#include <map>
#include <string>

namespace invariants {

// Every colour occurs ColCount times, and every piece picture stands on
// its cell.
inline std::string BoardFault(const TPuz1& w) {
  std::map<int, int> counts;
  const TBoard& board = *w.Board();
  for (int r = 1; r <= board.RowCount; ++r)
    for (int c = 1; c <= board.ColCount; ++c) {
      const TPnt* cell = board.CellAt(r, c);
      ++counts[cell->Colour];
      auto* picture = dynamic_cast<QWidget*>(cell->Image);
      if (cell->Colour != 0 &&
          (!picture || picture->pos() != QPoint(PieceOrigin(c), PieceOrigin(r))))
        return "the piece of cell " + std::to_string(r) + "," + std::to_string(c) + " is not on it";
    }
  counts.erase(0); // cells outside the puzzle's shape
  if (static_cast<int>(counts.size()) != board.RowCount)
    return std::to_string(counts.size()) + " colours on a board of " +
           std::to_string(board.RowCount) + " rows";
  for (const auto& [colour, count] : counts)
    if (colour < 1 || colour > board.RowCount || count != board.ColCount)
      return "colour " + std::to_string(colour) + " occurs " + std::to_string(count) + " times";
  return {};
}

// The client area is the board with its markers, borders and status bar.
inline std::string SizeFault(const TPuz1& w) {
  const int f = Gyre::FISHSIZE, b = Gyre::BORDERSIZE;
  const QSize expected((w.Board()->ColCount + 2) * f + 2 * b - 1,
                       (w.Board()->RowCount + 2) * f + TPuz1::StatusBarHeight - 1);
  if (w.ClientSize() == expected) return {};
  return "client area " + std::to_string(w.ClientSize().width()) + "x" +
         std::to_string(w.ClientSize().height()) + " for a board that needs " +
         std::to_string(expected.width()) + "x" + std::to_string(expected.height());
}

// While no game is in progress no cell frame is drawn lowered.
inline std::string IdleFault(const TPuz1& w) {
  if (!w.Idle()) return {};
  if (!w.LoweredFrames.empty()) return "frames listed as lowered while idle";
  for (const TBevel* frame : w.BoardPanel->findChildren<TBevel*>())
    if (frame->Lowered())
      return "frame " + frame->objectName().toStdString() + " lowered while idle";
  return {};
}

// Between turns: undo is offered exactly while a game in progress has moves
// to take back (each turn made counts one, each undone one less), and
// neither undo nor redo on a finished board.
inline std::string HistoryFault(const TPuz1& w) {
  if (w.Turning()) return {};
  const bool playing = !w.Idle() && !w.Board()->IsSolved();
  // A restart brings the count to 0 and is taken back by undo.
  const TSavedGame game = w.Session().Save();
  const bool restarted = game.Place > 0 && game.Steps[game.Place - 1].Restart;
  if (w.UndoItem->isEnabled() != (playing && (w.MoveCount() > 0 || restarted)))
    return std::string("undo ") + (w.UndoItem->isEnabled() ? "offered" : "not offered") + " with " +
           std::to_string(w.MoveCount()) + " moves on the counter";
  if (w.RedoItem->isEnabled() && !playing) return "redo offered with no game in progress";
  if (w.RestartItem->isEnabled() != (playing && w.MoveCount() > 0))
    return std::string("restart ") + (w.RestartItem->isEnabled() ? "offered" : "not offered") +
           " with " + std::to_string(w.MoveCount()) + " moves on the counter";
  if (w.SaveGameItem->isEnabled() != playing) return "save offered without a game, or not with one";
  return {};
}

} // namespace invariants
