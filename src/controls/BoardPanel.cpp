#include "controls/BoardPanel.h"

#include "controls/BoardAccessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QTimer>

TBoardPanel::TBoardPanel(QWidget* parent) : QWidget(parent) {
  InstallBoardAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QCoreApplication::translate("Board", "Board"));
}

void TBoardPanel::SetFocusChild(QWidget* child) {
  if (focusChild_ == child) return;
  focusChild_ = child;
  if (hasFocus()) AnnounceFocusChild();
}

void TBoardPanel::focusInEvent(QFocusEvent*) {
  // Nothing is drawn for the focus: the keys' selection has its own mark.
  // Qt tells a screen reader of the panel once this returns; the child
  // comes after it.
  if (focusChild_)
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) AnnounceFocusChild();
    });
}

void TBoardPanel::AnnounceFocusChild() {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent focus(focusChild_ ? static_cast<QObject*>(focusChild_) : this,
                         QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}
