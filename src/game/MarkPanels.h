#pragma once
// The four strips of markers around the board: on the left and the right
// the picture that belongs in each row, above and below a frame.
#include "controls/BoardControls.h"
#include "model/Board.h"
#include "platform/ImageList.h"

struct TMarkPanels {
  TCustPnl* Left = nullptr;
  TCustPnl* Right = nullptr;
  TCustPnl* Top = nullptr;
  TCustPnl* Bottom = nullptr;

  // Whether the control is one of the strips or stands on one.
  bool Holds(const QWidget* control) const;
};

// The markers of the board, owned by `owner`; their pictures report hover.
void CreateMarkers(QWidget* owner, const TMarkPanels& panels, const TBoard& board,
                   const ImageList& images, const THoverEvent& hover);
// Frees the markers of the board.
void RemoveMarkers(QWidget* owner, const TBoard& board);
