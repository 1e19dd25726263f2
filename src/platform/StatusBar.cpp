#include "platform/StatusBar.h"

#include "platform/StatusBarAccessible.h"

#include <QPainter>

#include <algorithm>
#include <utility>

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) { InstallStatusBarAccessibility(); }

int TStatusBar::PanelWidth(int panel) const { return PanelRect(panel).width(); }

void TStatusBar::SetPanelWidth(int panel, int width) {
  if (panel != 0) return;
  width0_ = width;
  update();
}

QString TStatusBar::Text(int panel) const {
  return panel == 0 || panel == 1 ? texts_[panel] : QString();
}

void TStatusBar::SetText(int panel, const QString& text) {
  if (panel != 0 && panel != 1) return;
  const QString before = std::exchange(texts_[panel], text);
  repaint();
  if (text != before) AnnouncePanelText(*this, panel, before);
}

QString TStatusBar::Label(int panel) const {
  return panel == 0 || panel == 1 ? labels_[panel] : QString();
}

void TStatusBar::SetLabel(int panel, const QString& label) {
  if (panel == 0 || panel == 1) labels_[panel] = label;
}

namespace {
// Two pixels apart, each panel a sunken box around its text.
QRect BoxOf(int panel, QRect panelRect) {
  QRect box = panelRect.adjusted(panel == 0 ? 0 : 2, 2, 0, 0);
  box.setRight(box.right() - 1);
  box.setBottom(box.bottom() - 1);
  return box;
}

QRect TextRectOf(int panel, QRect panelRect) {
  return BoxOf(panel, panelRect).adjusted(3, 0, -2, 0);
}

// The pixels of a panel's width that its box and margins take.
int FrameWidth(int panel) {
  const QRect any(0, 0, 100, 20);
  return any.width() - TextRectOf(panel, any).width();
}
} // namespace

int TStatusBar::LeftWidth() const {
  // Panel 1 holds the move count, which must show whole, however long the
  // game: where the rest of the bar is too narrow for it, panel 0 gives
  // way, and its text is the one cut short.
  const int countNeeds =
      texts_[1].isEmpty() ? 0 : fontMetrics().horizontalAdvance(texts_[1]) + FrameWidth(1);
  return std::clamp(std::min(width0_, width() - countNeeds), 0, width());
}

QRect TStatusBar::PanelRect(int panel) const {
  const int left = LeftWidth();
  if (panel == 0) return QRect(0, 0, left, height());
  return QRect(left, 0, width() - left, height());
}

QRect TStatusBar::TextRect(int panel) const { return TextRectOf(panel, PanelRect(panel)); }

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  for (int panel = 0; panel < 2; ++panel) {
    const QRect box = BoxOf(panel, PanelRect(panel));
    if (box.width() <= 2) continue;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect textRect = TextRect(panel);
    const int align = (panel == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    painter.drawText(textRect, align,
                     fontMetrics().elidedText(texts_[panel], Qt::ElideRight, textRect.width()));
  }
}
