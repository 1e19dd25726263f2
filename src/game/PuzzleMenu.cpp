/*
 * Fills the puzzle menu from the catalogue's group lists and keeps one puzzle checked in it. The
 * two functions share only the items' object names, "PZ_" with kind and level, so building and
 * marking must form them alike.
 */
#include "game/PuzzleMenu.h"

#include "game/BoardView.h"
#include "platform/QtText.h"
#include "store/PuzzleCatalogue.h"
#include "text/Strings.h"

#include <QAction>
#include <QMenu>

void BuildPuzzleMenu(QMenu* selectGameItem, bool grouping,
                     const std::function<void(int kind, int level)>& choose) {
  std::string groups;
  ListGroups(groups);
  int previousKind = 0;
  const int groupCount = WordCount(groups, ",");
  for (int g = 1; g <= groupCount; ++g) {
    const std::string name = ExtractWord(g, groups, ",");
    QMenu* parent = selectGameItem;
    if (grouping) {
      parent = selectGameItem->addMenu(ToQ(name));
      parent->setObjectName(QStringLiteral("RG_%1").arg(g));
    }
    std::string entries;
    ListGroupPuzzles(name, entries);
    const int entryCount = WordCount(entries, ";");
    for (int i = 1; i <= entryCount; ++i) {
      const std::string entry = ExtractWord(i, entries, ";");
      const int kind = StrToInt(ExtractWord(1, entry, ","));
      const int level = StrToInt(ExtractWord(2, entry, ","));
      // Starting each group from its own first kind keeps a separator from opening it. Entries
      // "1,1;1,2;2,1" get one separator, SEP_1, before the third item.
      if (i == 1) previousKind = kind;
      if (kind != previousKind) {
        parent->addSeparator()->setObjectName(QStringLiteral("SEP_%1").arg(previousKind));
        previousKind = kind;
      }
      TLevel info;
      GetLevelInfo(kind, level, info);
      QAction* item = parent->addAction(ToQ(info.Caption));
      item->setObjectName(ControlName("PZ_", kind, level));
      // The puzzle on the board carries a check mark (MarkPuzzle).
      item->setCheckable(true);
      // The lambda holds its own copy of the callback, because it runs long after this call has
      // returned.
      QObject::connect(item, &QAction::triggered, item,
                       [choose, kind, level] { choose(kind, level); });
    }
    if (!grouping && g != groupCount)
      selectGameItem->addSeparator()->setObjectName(QStringLiteral("SPP_%1").arg(g));
  }
}

void MarkPuzzle(QMenu* selectGameItem, int kind, int level) {
  const QString current = ControlName("PZ_", kind, level);
  // The search is recursive, so it also reaches items inside group submenus; the prefix test
  // passes over separators and submenu titles.
  for (QAction* item : selectGameItem->findChildren<QAction*>())
    if (item->objectName().startsWith(QLatin1String("PZ_")))
      item->setChecked(item->objectName() == current);
}
