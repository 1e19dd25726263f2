/*
 * Setting a pixmap schedules a repaint, which draws it at its own size, or nothing while null.
 */
#include "platform/PictureControl.h"

#include <QPainter>

TPicture::TPicture(QWidget* parent) : QWidget(parent) {}

void TPicture::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void TPicture::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}
