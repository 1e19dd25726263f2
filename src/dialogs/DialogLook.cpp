#include "dialogs/DialogLook.h"

#include "platform/Contrast.h"
#include "platform/FixedWindow.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace DialogLook {

namespace {
QFont SansBase() {
  // The layouts were drawn for a narrow sans font; where "MS Sans Serif"
  // is missing, one of similar widths serves better than a wide default.
  static const bool substituted = [] {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"),
                                QStringLiteral("Helvetica")});
    return true;
  }();
  (void)substituted;
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  return font;
}
} // namespace

QFont SansFont(int pointSize, bool bold) {
  // Qt turns points into pixels at the screen's logical resolution; the
  // layouts were drawn at 96.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  QFont font = SansBase();
  font.setPointSizeF(dpi > 0 ? pointSize * 96.0 / dpi : pointSize);
  font.setBold(bold);
  return font;
}

QFont ReadingFont(int pointSize) {
  QFont font = SansBase();
  font.setPointSize(pointSize);
  return font;
}

QFont SansPixelFont(int pixelHeight) {
  QFont font = SansBase();
  font.setPixelSize(pixelHeight);
  return font;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  // Each role against the colour it is drawn on: a dark or high-contrast
  // desktop keeps the colour's hue but never text that cannot be read.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, ReadableOn(colour, palette.color(QPalette::Window)));
  palette.setColor(QPalette::ButtonText, ReadableOn(colour, palette.color(QPalette::Button)));
  palette.setColor(QPalette::Text, ReadableOn(colour, palette.color(QPalette::Base)));
  widget->setPalette(palette);
}

QColor TextColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

void MakeFixedDialog(QDialog* dialog, QSize clientSize) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  SetFixedClientSize(dialog, clientSize);
}

void SetFixedClientSize(QDialog* dialog, QSize clientSize) {
  SetFixedWindowSize(*dialog, clientSize.expandedTo(QSize(0, 0)));
}

QWidget* CreatePlainPanel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  return panel;
}

QLabel* CreateTextPanel(QWidget* parent, const char* name, Qt::Alignment alignment,
                        const std::string& text) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setText(ToQ(text));
  return label;
}

int TextWidth(const QFont& font, const QString& text) {
  return QFontMetrics(font).horizontalAdvance(text);
}

QFrame* CreateGroovePanel(QWidget* parent, const char* name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  // A sunken box draws a dark then a light line: lowered outside, raised inside.
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame->setLineWidth(1);
  frame->setMidLineWidth(0);
  return frame;
}

QFrame* CreateLoweredPanel(QWidget* parent, const char* name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(1);
  return frame;
}

QWidget* DialogOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

} // namespace DialogLook
