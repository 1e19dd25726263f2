#pragma once
// A bevel box: a one-pixel frame, light above and left and dark below and
// right when raised, the other way round when lowered. It paints nothing
// inside, so whatever lies beneath shows through.
#include "model/Cells.h"

#include <QWidget>

class TBevel : public QWidget, public TViewControl {
  Q_OBJECT
public:
  explicit TBevel(QWidget* parent = nullptr, bool lowered = false);

  bool Lowered() const { return lowered_; }
  // Changes the style and repaints at once: a turn runs its animation
  // without returning to the event loop.
  void SetLowered(bool lowered);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool lowered_;
};
