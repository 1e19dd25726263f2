/*
 * Paints hatch and outline with one drawRect, in colours taken from the palette at construction.
 */
#include "platform/HatchedShape.h"

#include <QPainter>

THatchedShape::THatchedShape(QWidget* parent)
    : QWidget(parent), hatch_(palette().color(QPalette::Base)),
      outline_(palette().color(QPalette::Button)) {}

void THatchedShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(outline_);
  painter.setBrush(QBrush(hatch_, Qt::DiagCrossPattern));
  // A one-pixel pen draws one pixel beyond the given size.
  painter.drawRect(0, 0, width() - 1, height() - 1);
}
