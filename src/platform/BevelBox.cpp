#include "platform/BevelBox.h"

#include <QPainter>

TBevel::TBevel(QWidget* parent, bool lowered) : QWidget(parent), lowered_(lowered) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetLowered(bool lowered) {
  if (lowered_ == lowered) return;
  lowered_ = lowered;
  repaint();
}

void TBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor light = palette().color(QPalette::Light);
  const QColor dark = palette().color(QPalette::Dark);
  // A lowered box marks the cells a turn involves: the darkest shade makes
  // it stand out against the raised ones.
  const QColor topLeft = lowered_ ? palette().color(QPalette::Shadow) : light;
  const QColor bottomRight = lowered_ ? light : dark;
  const int r = width() - 1, b = height() - 1;
  painter.setPen(topLeft);
  painter.drawLine(0, 0, r, 0);
  painter.drawLine(0, 0, 0, b);
  painter.setPen(bottomRight);
  painter.drawLine(r, 0, r, b);
  painter.drawLine(0, b, r, b);
}
