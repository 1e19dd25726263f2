#pragma once
// A rectangle filled with a diagonal cross hatch and outlined, drawn over
// whatever lies beneath (the hatch lines only, no background).
#include <QColor>
#include <QWidget>

class THatchedShape : public QWidget {
  Q_OBJECT
public:
  // Hatched in the palette's base colour, outlined in its button colour.
  explicit THatchedShape(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor hatch_;
  QColor outline_;
};
