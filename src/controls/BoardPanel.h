#pragma once
// The panel the board's controls stand on. It takes the keyboard focus for
// the whole board, so that the keys played on the board go to it (and never
// stay with the menu bar, where letters would open menus). A screen reader
// sees the focus on one of its controls instead: the focus child, the
// centre button the keys have selected.
#include <QPointer>
#include <QWidget>

class TBoardPanel : public QWidget {
  Q_OBJECT
public:
  explicit TBoardPanel(QWidget* parent);

  // The control a screen reader is told has the focus while the panel has
  // it; nullptr: the panel itself.
  QWidget* FocusChild() const { return focusChild_; }
  void SetFocusChild(QWidget* child);

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  // Tells a screen reader where the focus is, after Qt has told it of the
  // panel itself.
  void AnnounceFocusChild();

  QPointer<QWidget> focusChild_;
};
