/*
 * Places buttons by arithmetic on the shared sizes, without a layout, so they keep their places
 * when the strip is resized.
 */
#include "dialogs/ButtonStrip.h"

#include "dialogs/DialogLook.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"

#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace ButtonStrip {

int ButtonTop() { return (Gyre::BPHEIGHT - Gyre::BTNHEIGHT) / 2; }

// Each button follows one gap: with a gap of 10 and a width of 75, index 2 starts at 3 * 10 + 2 *
// 75 = 180. A widened button grows rightwards, over the next index's place.
QRect ButtonRect(int index, int extraTop, int widthFactor) {
  const int left = (index + 1) * Gyre::BTNLEFT + index * Gyre::BTNWIDTH;
  return QRect(left, ButtonTop() + extraTop, widthFactor * Gyre::BTNWIDTH, Gyre::BTNHEIGHT);
}

int RowWidth(int count) { return count * Gyre::BTNWIDTH + (count + 1) * Gyre::BTNLEFT; }

QWidget* Create(QWidget* parent) {
  QWidget* strip = DialogLook::CreatePlainPanel(parent, "BP");
  strip->setFixedHeight(std::max(0, Gyre::BPHEIGHT));
  return strip;
}

QPushButton* AddButton(QWidget* strip, int index, const char* name, const std::string& caption,
                       const QIcon& glyph, const QFont& font, int extraTop, int widthFactor) {
  auto* button = new QPushButton(glyph, ToQ(caption), strip);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(font);
  button->setGeometry(ButtonRect(index, extraTop, widthFactor));
  return button;
}

} // namespace ButtonStrip
