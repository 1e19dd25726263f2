#pragma once
// The mark round the centre button that the keyboard has selected: a black
// and a white outline side by side, so that it shows on any picture set and
// in greyscale. It never takes the pointer: hover reports, clicks and the
// widget under the pointer are those of the board beneath it.
#include <QWidget>

class TFocusMark : public QWidget {
  Q_OBJECT
public:
  // Hidden until Surround shows it.
  explicit TFocusMark(QWidget* parent);

  // Shows the mark round the control, a sibling of the mark, above it.
  void Surround(const QWidget& control);

  // How far the mark reaches beyond the control on every side.
  static constexpr int Margin = 4;

protected:
  void paintEvent(QPaintEvent* event) override;
};
