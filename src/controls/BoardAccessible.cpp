/*
 * Tells screen readers what the board's controls are, through Qt's accessibility framework. Once
 * the factory at the end is installed, Qt hands it a class name and an object, and it answers with
 * the matching wrapper or null. The wrappers keep no state of their own: each query reads the
 * widget as it is at that moment. Panels offer their named controls as children, while a centre
 * button offers its two turns as actions and takes its focus state from the board panel around it.
 */
#include "controls/BoardAccessible.h"

#include "controls/BoardControls.h"
#include "controls/BoardPanel.h"
#include "platform/BevelBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("Board", text); }

// A panel whose children for a screen reader are the child controls that
// have a name, in reading order: by rows from the top, then from the left.
class TNamedChildrenAccessible : public QAccessibleWidget {
public:
  TNamedChildrenAccessible(QWidget* panel, QAccessible::Role role)
      : QAccessibleWidget(panel, role) {}

  // The list is built afresh at each call, so a count or an index holds only until a control is
  // shown, hidden, named or moved.
  int childCount() const override { return static_cast<int>(Listed().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> listed = Listed();
    return index >= 0 && index < static_cast<int>(listed.size())
               ? QAccessible::queryAccessibleInterface(listed[static_cast<std::size_t>(index)])
               : nullptr;
  }
  // The inverse of child(): it searches the same ordered list, so the two agree on every index.
  // Null or an unlisted control gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    const std::vector<QWidget*> listed = Listed();
    const auto found = std::find(listed.begin(), listed.end(), child->object());
    return found == listed.end() ? -1 : static_cast<int>(found - listed.begin());
  }

protected:
  // Takes direct children only. isHidden() asks about the control's own hiding, so controls do not
  // drop out merely because the window around them is hidden.
  std::vector<QWidget*> Listed() const {
    std::vector<QWidget*> listed;
    for (QObject* object : widget()->children()) {
      auto* control = qobject_cast<QWidget*>(object);
      if (control && !control->isHidden() && !control->accessibleName().isEmpty())
        listed.push_back(control);
    }
    // Controls at (x, y) = (40, 10), (5, 30), (10, 10) come out as (10, 10), (40, 10), (5, 30). A
    // row means exactly equal y: a control one pixel lower is read after the whole row.
    std::stable_sort(listed.begin(), listed.end(), [](const QWidget* a, const QWidget* b) {
      return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return listed;
  }
};

// The board panel: its focus, for a screen reader, is on its focus child.
class TBoardPanelAccessible : public TNamedChildrenAccessible {
public:
  explicit TBoardPanelAccessible(TBoardPanel* panel)
      : TNamedChildrenAccessible(panel, QAccessible::Pane) {}

  QAccessibleInterface* focusChild() const override {
    // Keyboard focus stays on the panel widget itself; its focus child is only reported while the
    // panel has it, and without such a child the panel stands for itself.
    if (!Panel()->hasFocus()) return nullptr;
    QWidget* child = Panel()->FocusChild();
    return QAccessible::queryAccessibleInterface(child ? child : Panel());
  }
  QAccessible::State state() const override {
    QAccessible::State state = TNamedChildrenAccessible::state();
    if (Panel()->FocusChild()) state.focused = false; // the child has it
    return state;
  }

private:
  TBoardPanel* Panel() const { return static_cast<TBoardPanel*>(widget()); }
};

// A centre button: a push button with the two turns as its actions.
class TCentreButtonAccessible : public QAccessibleWidget {
public:
  explicit TCentreButtonAccessible(TCustBtn* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = Button()->Pressed();
    // The button's own widget focus would mislead here, so the panel's is used. With the panel's
    // state() above, panel and button never both report focus. Under another parent the base
    // values stay.
    if (const auto* panel = qobject_cast<const TBoardPanel*>(Button()->parentWidget())) {
      state.focusable = panel->focusPolicy() != Qt::NoFocus;
      state.focused = panel->hasFocus() && panel->FocusChild() == Button();
    }
    return state;
  }

  QStringList actionNames() const override {
    return {QLatin1String(LeftTurnAction), QLatin1String(RightTurnAction)};
  }
  void doAction(const QString& action) override {
    // Any action other than the two turns is ignored, not passed to the base class.
    if (const int button = ButtonOf(action); button >= 0) Button()->Activate(button);
  }
  QString localizedActionName(const QString& action) const override {
    const int button = ButtonOf(action);
    if (button < 0) return QAccessibleWidget::localizedActionName(action);
    const QString& name = Button()->TurnWords(button).Name;
    // The button's own words win; the generic ones stand in while its name is empty.
    return !name.isEmpty() ? name : button == 0 ? Tr("Press") : Tr("Press right");
  }
  QString localizedActionDescription(const QString& action) const override {
    switch (ButtonOf(action)) {
    case 0: return Tr("Turns the ring as the left mouse button does");
    case 1: return Tr("Turns the ring as the right mouse button does");
    default: return QAccessibleWidget::localizedActionDescription(action);
    }
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    const int button = ButtonOf(action);
    if (button < 0) return {};
    const QString& keys = Button()->TurnWords(button).Keys;
    // No keys gives an empty list, not a list holding one empty string.
    return keys.isEmpty() ? QStringList() : QStringList{keys};
  }

private:
  TCustBtn* Button() const { return static_cast<TCustBtn*>(widget()); }
  // The numbers are those Activate() and TurnWords() take: 0 left, 1 right. Callers must test for
  // -1 before passing them on.
  static int ButtonOf(const QString& action) {
    if (action == QLatin1String(LeftTurnAction)) return 0;
    if (action == QLatin1String(RightTurnAction)) return 1;
    return -1;
  }
};

QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
  auto* control = qobject_cast<QWidget*>(object);
  if (!control) return nullptr;
  // Qt asks with the object's own class name first, then with its base classes' names, so a match
  // means the object is of that class and the static casts hold.
  if (className == QLatin1String("TBoardPanel"))
    return new TBoardPanelAccessible(static_cast<TBoardPanel*>(control));
  if (className == QLatin1String("TCustBtn"))
    return new TCentreButtonAccessible(static_cast<TCustBtn*>(control));
  if (className == QLatin1String("TCustPnl"))
    return new TNamedChildrenAccessible(control, QAccessible::Grouping);
  // A cell's frame, a piece's or a marker's picture, a marker's square.
  if (className == QLatin1String("TBevel") || className == QLatin1String("TCustImg") ||
      className == QLatin1String("TCustShp"))
    return new QAccessibleWidget(control, QAccessible::Graphic);
  // Null lets Qt go on to other factories and to the base class's name.
  return nullptr;
}

} // namespace

void InstallBoardAccessibility() {
  // The static's initialiser runs once, so repeated calls install a single factory. The comma
  // supplies a value, as installFactory() returns none.
  static const bool installed = (QAccessible::installFactory(&BoardFactory), true);
  (void)installed;
}
