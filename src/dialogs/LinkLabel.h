#pragma once
// A text panel or picture that opens something: it reports a click (left
// button pressed and released over it) and shows a hand-shaped pointer. It
// takes the keyboard focus (Tab), shows it with a dotted frame, and Enter
// or Space then do what a click does. A screen reader finds a link with a
// press action.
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
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  bool pressed_ = false;
};
