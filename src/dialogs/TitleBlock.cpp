/*
 * Makes a block of labels appear to assistive technology as a single static text. The first block
 * constructed installs a factory that gives Qt a special accessible object for such widgets; that
 * object hides the labels as children and asks the block for its joined text whenever its name is
 * wanted.
 */
#include "dialogs/TitleBlock.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace {

// A text whose parts are the block's lines: the lines themselves, and the
// pictures beside them, are not listed apart.
class TTitleBlockAccessible : public QAccessibleWidget {
public:
  explicit TTitleBlockAccessible(TTitleBlock* block)
      : QAccessibleWidget(block, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return static_cast<TTitleBlock*>(widget())->SpokenText();
    return QAccessibleWidget::text(kind);
  }
  // This and the three overrides below must agree that there are no children, or a reader could
  // still reach the labels one by one.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// Returning null for other classes lets Qt go on to its other factories.
QAccessibleInterface* TitleBlockFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("TTitleBlock"))
    if (auto* block = qobject_cast<TTitleBlock*>(object)) return new TTitleBlockAccessible(block);
  return nullptr;
}

} // namespace

TTitleBlock::TTitleBlock(QWidget* parent, const char* name) : QWidget(parent) {
  // A function-local static runs its initialiser once, so later blocks do not install the factory
  // again.
  static const bool installed = (QAccessible::installFactory(&TitleBlockFactory), true);
  (void)installed;
  setObjectName(QString::fromLatin1(name));
}

QString TTitleBlock::SpokenText() const {
  std::vector<const QLabel*> lines;
  // isHidden() is true only for a label hidden explicitly, so the text is complete even before the
  // dialog is on screen, when isVisible() would still be false.
  for (const QLabel* label : findChildren<QLabel*>())
    if (!label->isHidden() && !label->text().isEmpty()) lines.push_back(label);
  // Labels found at y 40, 8 and 24 are read as 8, 24, 40; those at the same height keep the order
  // in which they were found.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
  QStringList texts;
  for (const QLabel* line : lines)
    texts.push_back(line->text());
  return texts.join(QStringLiteral(", "));
}
