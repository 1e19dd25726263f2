/*
 * Builds what assistive tools see of a TStatusBar and reports changes to it. Qt asks the installed
 * factory for the bar's interface, which registers one child per panel and afterwards finds them
 * by id. The children store no text: each call reads label and text from the bar, so a change must
 * be announced after the bar holds the new text, with the old one passed along.
 */
#include "platform/StatusBarAccessible.h"

#include "platform/PartAccessible.h"
#include "platform/StatusBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

// One panel: a read-only text with neither cursor nor selection.
class TPanelAccessible : public TPartAccessible, public QAccessibleTextInterface {
public:
  TPanelAccessible(TStatusBar* bar, int panel) : TPartAccessible(*bar), bar_(bar), panel_(panel) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? Spoken() : QString();
  }
  QRect rect() const override {
    if (!bar_) return {};
    const QRect panel = bar_->PanelRect(panel_);
    return QRect(bar_->mapToGlobal(panel.topLeft()), panel.size());
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                              : nullptr;
  }

  // Text: what is said, whole; nothing to select or edit.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // The range counts the label too: in "Moves: 3", start 7 and end 8 give "3".
  QString text(int start, int end) const override { return Spoken().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Spoken().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

private:
  QString Spoken() const {
    return bar_ ? SpokenPanelText(bar_->Label(panel_), bar_->Text(panel_)) : QString();
  }

  // Becomes null when the bar is destroyed; a panel asked after that answers with empty text and
  // an empty rectangle.
  QPointer<TStatusBar> bar_;
  int panel_;
};

// The bar itself: a status bar whose children are its two panels.
class TStatusBarAccessible : public QAccessibleWidget {
public:
  explicit TStatusBarAccessible(TStatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {
    // Registering hands the panels to Qt's accessibility cache, so only their ids are kept here.
    for (int panel = 0; panel < 2; ++panel)
      panels_[panel] = QAccessible::registerAccessibleInterface(new TPanelAccessible(bar, panel));
  }
  ~TStatusBarAccessible() override {
    // The cache would keep the panels after the bar's interface is gone, so they are deleted here;
    // the lookup skips an id that no longer resolves.
    for (QAccessible::Id id : panels_)
      if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return 2; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 || index == 1 ? QAccessible::accessibleInterface(panels_[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int panel = 0; panel < 2; ++panel)
      if (QAccessible::accessibleInterface(panels_[panel]) == child) return panel;
    return -1;
  }

private:
  QAccessible::Id panels_[2] = {};
};

QAccessibleInterface* StatusBarFactory(const QString& className, QObject* object) {
  // Returning null for another class lets Qt go on to its other factories.
  if (className == QLatin1String("TStatusBar"))
    if (auto* bar = qobject_cast<TStatusBar*>(object)) return new TStatusBarAccessible(bar);
  return nullptr;
}

} // namespace

void InstallStatusBarAccessibility() {
  // The static's initialiser runs once, though every TStatusBar constructor calls this.
  static const bool installed = (QAccessible::installFactory(&StatusBarFactory), true);
  (void)installed;
}

QString SpokenPanelText(const QString& label, const QString& text) {
  return label.isEmpty() ? text : label + QStringLiteral(": ") + text;
}

void AnnouncePanelText(TStatusBar& bar, int panel, const QString& before) {
  // Leaving early also spares creating the interfaces while nobody listens.
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* barFace = QAccessible::queryAccessibleInterface(&bar);
  QAccessibleInterface* panelFace = barFace ? barFace->child(panel) : nullptr;
  if (!panelFace) return;
  // A panel offers the same words as its name and through its text interface, so a change is sent
  // as both events.
  QAccessibleEvent named(panelFace, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  const QString label = bar.Label(panel);
  // The whole spoken text is replaced from offset 0: with label "Moves", going from "3" to "4"
  // reports "Moves: 3" giving way to "Moves: 4".
  QAccessibleTextUpdateEvent changed(panelFace, 0, SpokenPanelText(label, before),
                                     SpokenPanelText(label, bar.Text(panel)));
  QAccessible::updateAccessibility(&changed);
}
