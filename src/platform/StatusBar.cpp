#include "platform/StatusBar.h"

#include "platform/StatusBarAccessible.h"

#include <QPainter>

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

QRect TStatusBar::PanelRect(int panel) const {
  if (panel == 0) return QRect(0, 0, std::min(width0_, width()), height());
  const int left = std::min(width0_, width());
  return QRect(left, 0, width() - left, height());
}

namespace {
// Two pixels apart, each panel a sunken box around its text.
QRect BoxOf(int panel, QRect panelRect) {
  QRect box = panelRect.adjusted(panel == 0 ? 0 : 2, 2, 0, 0);
  box.setRight(box.right() - 1);
  box.setBottom(box.bottom() - 1);
  return box;
}
} // namespace

QRect TStatusBar::TextRect(int panel) const {
  return BoxOf(panel, PanelRect(panel)).adjusted(3, 0, -2, 0);
}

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
