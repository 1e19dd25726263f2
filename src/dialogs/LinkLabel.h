#pragma once
// A text panel or picture that reports a click (left button pressed and
// released over it), shown with a hand-shaped pointer.
#include <QLabel>

class TLinkLabel : public QLabel {
  Q_OBJECT
public:
  explicit TLinkLabel(QWidget* parent, const char* name);

signals:
  void clicked();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool pressed_ = false;
};
