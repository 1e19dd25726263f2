#pragma once
// The button strip at the bottom of every dialog: a borderless panel "BP"
// of height BPHEIGHT holding buttons of BTNWIDTH x BTNHEIGHT, the first
// BTNLEFT from the left edge and the others one gap further each.
#include <QFont>
#include <QIcon>
#include <QRect>

#include <string>

class QPushButton;
class QWidget;

namespace ButtonStrip {

// Top of the buttons within the strip: centred, the odd pixel above.
int ButtonTop();

// Where button `index` (0 = first) stands in the strip. `extraTop` moves it
// down, `widthFactor` widens it to a multiple of the normal width.
QRect ButtonRect(int index, int extraTop = 0, int widthFactor = 1);

// The width a strip needs to show `count` buttons with a gap on either side.
int RowWidth(int count);

// The strip itself, BPHEIGHT high; the caller docks it.
QWidget* Create(QWidget* parent);

// A button with a glyph, placed at ButtonRect(index, ...).
QPushButton* AddButton(QWidget* strip, int index, const char* name, const std::string& caption,
                       const QIcon& glyph, const QFont& font, int extraTop = 0,
                       int widthFactor = 1);

} // namespace ButtonStrip
