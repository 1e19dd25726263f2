/*
 * Cuts strips off the edges of a rectangle one after another and gives the client what is left.
 * Each entry pairs a layout item with its edge and extent; the setters change an entry and
 * invalidate the layout, and setGeometry does the placing when Qt next lays the window out.
 */
#include "platform/DockLayout.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

DockLayout::DockLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
  // The program sizes its windows itself; the layout imposes nothing.
  setSizeConstraint(QLayout::SetNoConstraint);
}

DockLayout::~DockLayout() {
  // QLayout leaves its items to the subclass. Deleting a QWidgetItem does not delete its widget,
  // which belongs to its parent.
  for (auto& entry : entries_)
    delete entry.item;
}

void DockLayout::AddWidget(QWidget* widget, Dock dock, int extent) {
  addChildWidget(widget);
  entries_.push_back({new QWidgetItem(widget), dock, extent});
  invalidate();
}

void DockLayout::SetDock(QWidget* widget, Dock dock) {
  if (Entry* entry = Find(widget)) {
    entry->dock = dock;
    invalidate();
  }
}

void DockLayout::SetExtent(QWidget* widget, int extent) {
  if (Entry* entry = Find(widget)) {
    entry->extent = extent;
    invalidate();
  }
}

DockLayout::Entry* DockLayout::Find(QWidget* widget) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [widget](const Entry& e) { return e.item->widget() == widget; });
  // Points into the vector, so it holds only until an entry is added or taken.
  return it == entries_.end() ? nullptr : &*it;
}

void DockLayout::addItem(QLayoutItem* item) { entries_.push_back({item, Dock::Client, 0}); }

QLayoutItem* DockLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)].item : nullptr;
}

QLayoutItem* DockLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  // The caller owns the item from here on, and the items after it move down by one index.
  QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
  entries_.erase(entries_.begin() + index);
  return item;
}

int DockLayout::count() const { return static_cast<int>(entries_.size()); }

QSize DockLayout::sizeHint() const {
  int width = 0, height = 0;
  for (const auto& e : entries_) {
    if (e.dock == Dock::Top || e.dock == Dock::Bottom) height += e.extent;
    if (e.dock == Dock::Left || e.dock == Dock::Right) width += e.extent;
  }
  return {width, height};
}

QSize DockLayout::minimumSize() const { return {0, 0}; }

void DockLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  QRect rest = rect;
  auto place = [](const Entry& e, const QRect& r) {
    if (!e.item->widget() || !e.item->widget()->isHidden()) e.item->setGeometry(r);
  };
  // A hidden panel takes no room, so the others close up. isHidden and not isVisible: a panel told
  // to show in a window not yet shown still gets its place.
  auto visible = [](const Entry& e) { return !e.item->widget() || !e.item->widget()->isHidden(); };
  // The same order as the alignment rules: all top strips, all bottom
  // strips, then left, right and finally the client.
  for (Dock pass : {Dock::Top, Dock::Bottom, Dock::Left, Dock::Right, Dock::Client}) {
    for (const Entry& e : entries_) {
      if (e.dock != pass || !visible(e)) continue;
      const int extent = std::max(0, e.extent);
      switch (pass) {
      case Dock::Top:
        place(e, QRect(rest.left(), rest.top(), rest.width(), extent));
        rest.setTop(rest.top() + extent);
        break;
      case Dock::Bottom:
        // QRect's bottom is the last row inside, hence the + 1: with rows 0 to 299 left, an extent
        // of 20 starts the strip at 280 and leaves rows 0 to 279.
        place(e, QRect(rest.left(), rest.bottom() + 1 - extent, rest.width(), extent));
        rest.setBottom(rest.bottom() - extent);
        break;
      case Dock::Left:
        place(e, QRect(rest.left(), rest.top(), extent, rest.height()));
        rest.setLeft(rest.left() + extent);
        break;
      case Dock::Right:
        place(e, QRect(rest.right() + 1 - extent, rest.top(), extent, rest.height()));
        rest.setRight(rest.right() - extent);
        break;
      case Dock::Client: place(e, rest); break;
      }
    }
  }
}
