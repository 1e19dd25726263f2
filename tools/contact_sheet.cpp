// contact_sheet OUT.png: every picture of the program on one sheet, each at
// 1x and 2x on a light and a dark background and labelled with its list and
// index, so that the art can be judged at a glance.
#include "platform/ImageList.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kColumn = 76;            // width of one picture's column
constexpr int kLabelHeight = 16;       // height of a label line
constexpr int kSideLabel = 84;         // width of the row names at the left
const QColor kLight(0xef, 0xef, 0xef); // the board's button-face grey
const QColor kDark(0x30, 0x30, 0x30);

struct Entry {
  QString label;
  QSize size; // logical size
  std::function<QPixmap(qreal)> draw;
};

struct Row {
  QString name;
  std::vector<Entry> entries;
};

Row ListRow(const ImageList& list) {
  Row row{list.Name(), {}};
  for (int i = 0; i < list.Count(); ++i)
    row.entries.push_back({list.Name() + QLatin1Char(' ') + QString::number(i), list.Size(),
                           [&list, i](qreal dpr) { return list.Picture(i, dpr); }});
  return row;
}

Row GlyphRow(const QString& name, int size, QIcon::Mode mode) {
  using Images::Glyph;
  const std::vector<std::pair<Glyph, const char*>> glyphs = {
      {Glyph::Check, "check"},      {Glyph::Cross, "cross"}, {Glyph::Question, "question"},
      {Glyph::Book, "book"},        {Glyph::Globe, "globe"}, {Glyph::Letter, "letter"},
      {Glyph::PointingHand, "hand"}};
  Row row{name, {}};
  for (const auto& [glyph, label] : glyphs)
    row.entries.push_back(
        {QString::fromLatin1(label), QSize(size, size), [glyph, size, mode](qreal dpr) {
           return Images::GlyphIcon(glyph).pixmap(QSize(size, size), dpr, mode);
         }});
  if (mode == QIcon::Normal)
    row.entries.push_back({QStringLiteral("app"), QSize(size, size), [size](qreal dpr) {
                             return Images::AppIcon().pixmap(QSize(size, size), dpr);
                           }});
  return row;
}

// A raised bevel like the board's cell frames.
void DrawBevel(QPainter& p, const QRect& r) {
  p.fillRect(r, kLight);
  p.setPen(Qt::white);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(QColor(0xa0, 0xa0, 0xa0));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

// Draws one picture at its physical pixels (a 2x picture appears twice as
// large), centred in a square of the given background.
void DrawCell(QPainter& p, const QRect& cell, QPixmap pixmap, const QColor& background,
              bool bevel) {
  if (bevel)
    DrawBevel(p, cell);
  else
    p.fillRect(cell, background);
  pixmap.setDevicePixelRatio(1);
  const QPoint at = cell.center() - QPoint(pixmap.width() / 2, pixmap.height() / 2) + QPoint(1, 1);
  p.drawPixmap(at, pixmap);
}

int RowHeight(const Row& row) {
  const int side = row.entries.front().size.height();
  return kLabelHeight + 2 * (side + 4) + 2 * (2 * side + 4) + 10;
}
} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png\n");
    return 2;
  }

  const std::vector<Row> rows = {
      ListRow(Images::IShapes()),
      ListRow(Images::IMisc()),
      ListRow(Images::IDisney()),
      ListRow(Images::Btns()),
      ListRow(Images::IL()),
      GlyphRow(QStringLiteral("glyphs 32"), 32, QIcon::Normal),
      GlyphRow(QStringLiteral("disabled 32"), 32, QIcon::Disabled),
      GlyphRow(QStringLiteral("glyphs 16"), 16, QIcon::Normal),
      GlyphRow(QStringLiteral("disabled 16"), 16, QIcon::Disabled),
  };

  int width = 0, height = 8;
  for (const Row& row : rows) {
    width = std::max(width, kSideLabel + static_cast<int>(row.entries.size()) * kColumn + 8);
    height += RowHeight(row);
  }

  QImage sheet(width, height, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);

  int y = 8;
  for (const Row& row : rows) {
    p.setPen(Qt::black);
    p.drawText(QRect(4, y + kLabelHeight, kSideLabel - 8, 20), Qt::AlignLeft, row.name);
    int x = kSideLabel;
    for (const Entry& entry : row.entries) {
      const int side = entry.size.height();
      p.setPen(Qt::black);
      p.drawText(QRect(x, y, kColumn, kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter, entry.label);
      int cy = y + kLabelHeight;
      // 1x in a cell frame of the board's grey, then on dark.
      DrawCell(p, QRect(x, cy, side + 3, side + 3), entry.draw(1), kLight, true);
      cy += side + 4;
      DrawCell(p, QRect(x, cy, side + 3, side + 3), entry.draw(1), kDark, false);
      cy += side + 4;
      DrawCell(p, QRect(x, cy, 2 * side + 3, 2 * side + 3), entry.draw(2), kLight, false);
      cy += 2 * side + 4;
      DrawCell(p, QRect(x, cy, 2 * side + 3, 2 * side + 3), entry.draw(2), kDark, false);
      x += std::max(kColumn, 2 * side + 8);
    }
    y += RowHeight(row);
  }
  p.end();

  if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
