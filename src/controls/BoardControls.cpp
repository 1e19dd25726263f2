#include "controls/BoardControls.h"

#include "platform/ImageList.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QRegion>

#include <utility>

int ButtonNumber(Qt::MouseButton button) {
  switch (button) {
  case Qt::LeftButton: return 0;
  case Qt::RightButton: return 1;
  case Qt::MiddleButton: return 2;
  default: return -1;
  }
}

// ------------------------------------------------------------------ TCustBtn

TCustBtn::TCustBtn(QWidget* owner, const ImageList& glyphs, int left, int top,
                   TBtnClickEvent onBtnClick, THoverEvent onHover)
    : THoverReport(owner, std::move(onHover)), OnBtnClick(std::move(onBtnClick)), glyphs_(glyphs) {
  setCursor(Qt::PointingHandCursor);
  setGeometry(left, top, glyphs.Width(), glyphs.Height());
  TakeGlyph(0);
}

void TCustBtn::TakeGlyph(int index) {
  glyphIndex_ = index;
  SetPicture(glyphs_.Picture(index));
}

bool TCustBtn::ShowGlyph(int button, bool down) {
  if (button != 0 && button != 1) return false;
  TakeGlyph(down ? button + 1 : 0);
  repaint();
  return true;
}

void TCustBtn::Activate(int button) {
  if (locked_ || (button != 0 && button != 1)) return;
  if (OnBtnClick) OnBtnClick(this, button);
}

void TCustBtn::SetTurnWords(int button, TTurnWords words) {
  if (button == 0 || button == 1) turnWords_[button] = std::move(words);
}

void TCustBtn::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (locked_ || pressed_) return;
  pressed_ = ShowGlyph(ButtonNumber(event->button()), true);
}

void TCustBtn::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (locked_ || !pressed_) return;
  const int button = ButtonNumber(event->button());
  // The pointer is grabbed on press, so the release arrives here even
  // outside the button: that cancels the press instead of clicking.
  const bool inside = rect().contains(event->position().toPoint());
  pressed_ = false;
  // A middle-button release also ends the press; the button must then not
  // stay drawn pressed.
  if (!inside || !ShowGlyph(button, false)) {
    TakeGlyph(0);
    repaint();
    return;
  }
  if (OnBtnClick) OnBtnClick(this, button);
}

void TCustBtn::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  // The pointer is grabbed while a mouse button is held, so no leave comes
  // until the release: follow the motion to see it go off and come back.
  if (event->buttons() == Qt::NoButton) return;
  const bool inside = rect().contains(event->position().toPoint());
  if (!inside && !draggedOff_) {
    draggedOff_ = true;
    CancelPress();
    ReportHover(false);
  } else if (inside && draggedOff_) {
    // Back on the button: it shows its hover look again, but the press
    // stays cancelled, so the release turns nothing.
    draggedOff_ = false;
    ReportHover(true);
  }
}

void TCustBtn::enterEvent(QEnterEvent*) {
  draggedOff_ = false;
  ReportHover(true);
}

void TCustBtn::leaveEvent(QEvent*) {
  if (!draggedOff_) ReportHover(false);
  draggedOff_ = false;
  CancelPress();
}

void TCustBtn::CancelPress() {
  if (!pressed_) return;
  pressed_ = false;
  TakeGlyph(0);
  repaint();
}

// -------------------------------------------------------------- MoveControl

void MoveControls(const std::vector<std::pair<QWidget*, QPoint>>& moves) {
  QRegion dirty;
  QWidget* parent = nullptr;
  for (const auto& [control, to] : moves) {
    if (control->pos() == to) continue;
    dirty += control->geometry();
    control->move(to);
    dirty += control->geometry();
    parent = control->parentWidget();
  }
  if (parent) parent->repaint(dirty);
}

void MoveControl(QWidget* control, int left, int top) {
  const QRect old = control->geometry();
  control->move(left, top);
  if (QWidget* parent = control->parentWidget())
    parent->repaint(old.united(control->geometry()));
  else
    control->repaint();
}
