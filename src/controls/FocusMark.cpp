#include "controls/FocusMark.h"

#include <QPainter>

TFocusMark::TFocusMark(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FocusMark"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void TFocusMark::Surround(const QWidget& control) {
  setGeometry(control.geometry().adjusted(-Margin, -Margin, Margin, Margin));
  raise();
  show();
}

void TFocusMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outer = rect().adjusted(0, 0, -1, -1);
  // Outer black, inner white, each two pixels: one of them always stands
  // out from what lies beneath.
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(outer);
  painter.drawRect(outer.adjusted(1, 1, -1, -1));
  painter.setPen(QPen(Qt::white, 1));
  painter.drawRect(outer.adjusted(2, 2, -2, -2));
  painter.drawRect(outer.adjusted(3, 3, -3, -3));
}
