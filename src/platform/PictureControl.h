#pragma once
// A picture control: paints one pixmap at its top-left corner and nothing
// else, so it is transparent wherever the pixmap is.
#include "model/Cells.h"

#include <QPixmap>
#include <QWidget>

class TPicture : public QWidget, public TViewControl {
  Q_OBJECT
public:
  explicit TPicture(QWidget* parent = nullptr);

  const QPixmap& Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap picture_;
};
