#pragma once
// A rectangle filled with a diagonal cross hatch and outlined, drawn over
// whatever lies beneath (the hatch lines only, no background).
#include <QColor>
#include <QWidget>

class THatchedShape : public QWidget {
  Q_OBJECT
public:
  explicit THatchedShape(QWidget* parent = nullptr);

  // By default: hatch in the window-background colour, outline in the
  // button-face colour.
  void SetColours(const QColor& hatch, const QColor& outline);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor hatch_;
  QColor outline_;
};
