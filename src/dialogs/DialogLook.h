#pragma once
// What the four dialogs share in looks: the font family, the link colours,
// fixed dialog borders, text panels and bevels.
#include <QColor>
#include <QFont>
#include <QSize>
#include <Qt>

#include <string>

class QDialog;
class QFrame;
class QLabel;
class QWidget;

namespace DialogLook {

// The classic colours of the link texts and labels.
inline const QColor Blue{0, 0, 255};
inline const QColor Purple{128, 0, 128};
inline const QColor Maroon{128, 0, 0};
inline const QColor Navy{0, 0, 128};
inline const QColor Green{0, 128, 0};

// The dialogs and the game window ask for "MS Sans Serif"; where it is
// missing a sans font of similar widths stands in.
//
// SansFont is for the places of fixed pixel size (labels, buttons, group
// captions, the status bar): the text is as many pixels high as the point
// size gives at the standard 96 dots per inch, whatever font resolution
// the desktop sets for larger text, so that it stays whole in its place.
// ReadingFont follows the desktop's text size, for text that flows and
// scrolls (the help text, the menus).
QFont SansFont(int pointSize, bool bold = false);
QFont ReadingFont(int pointSize);
QFont SansPixelFont(int pixelHeight);

// Text colour of a label or button, kept in its palette.
void SetTextColour(QWidget* widget, const QColor& colour);
QColor TextColour(const QWidget* widget);

// Title bar with a close box, no minimise or maximise box, and a client
// area of exactly this size that the user cannot change. Where a title bar
// offers them all the same (Qt's own on Wayland), the dialog is never left
// maximised, or minimised while modal (platform/FixedWindow.h).
void MakeFixedDialog(QDialog* dialog, QSize clientSize);
void SetFixedClientSize(QDialog* dialog, QSize clientSize);

// A borderless, empty panel that only holds and places other controls.
QWidget* CreatePlainPanel(QWidget* parent, const char* name);

// A borderless panel showing one line of plain text (never markup).
QLabel* CreateTextPanel(QWidget* parent, const char* name, Qt::Alignment alignment,
                        const std::string& text = {});

// Width of a text in a font, in pixels.
int TextWidth(const QFont& font, const QString& text);

// A panel with a lowered outer and a raised inner bevel, one pixel each.
QFrame* CreateGroovePanel(QWidget* parent, const char* name);
// A panel with a lowered bevel of one pixel.
QFrame* CreateLoweredPanel(QWidget* parent, const char* name);

// The window a new modal dialog runs over: the dialog running now, else the
// active window (the main window, as a rule).
QWidget* DialogOwner();

} // namespace DialogLook
