#pragma once
// Docked panels: top and bottom strips take the full width in the order
// they were added, left and right strips share the height that remains,
// and the client control fills the rest. Exact pixels: no spacing, no
// margins.
#include <QLayout>

#include <vector>

enum class Dock { Top, Bottom, Left, Right, Client };

class DockLayout : public QLayout {
public:
  explicit DockLayout(QWidget* parent);
  ~DockLayout() override;

  // `extent` is the height of a top or bottom strip, the width of a left
  // or right one; a client control ignores it.
  void AddWidget(QWidget* widget, Dock dock, int extent = 0);
  void SetDock(QWidget* widget, Dock dock);
  void SetExtent(QWidget* widget, int extent);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

private:
  struct Entry {
    QLayoutItem* item;
    Dock dock;
    int extent;
  };
  Entry* Find(QWidget* widget);

  std::vector<Entry> entries_;
};
