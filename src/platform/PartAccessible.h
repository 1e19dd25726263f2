#pragma once
// A part of a widget that a screen reader reads as an object of its own
// though it has no widget: a status bar's panel, a notification standing in
// the status bar. It is a read-only leaf under the widget's own interface,
// gone when the widget is, hidden while the widget is.
#include <QAccessible>
#include <QPointer>
#include <QWidget>

class TPartAccessible : public QAccessibleInterface {
public:
  explicit TPartAccessible(QWidget& owner) : owner_(&owner) {}

  bool isValid() const override { return !owner_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QAccessibleInterface* owner = parent();
    return owner ? owner->window() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  // The whole widget; a part that knows its place says so.
  QRect rect() const override {
    return owner_ ? QRect(owner_->mapToGlobal(QPoint(0, 0)), owner_->size()) : QRect();
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    if (!owner_ || !owner_->isVisible()) state.invisible = true;
    return state;
  }

protected:
  QWidget* Owner() const { return owner_.data(); }

private:
  QPointer<QWidget> owner_;
};
