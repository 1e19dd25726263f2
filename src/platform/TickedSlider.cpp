/*
 * Lets the style paint the slider, then draws tick marks over it for horizontal sliders, placed
 * with the style's own metrics so that they line up with the handle.
 */
#include "platform/TickedSlider.h"

#include "platform/Contrast.h"

#include <QPainter>
#include <QStyleOptionSlider>

void TTickedSlider::paintEvent(QPaintEvent* event) {
  // The style draws the whole slider, its own ticks too; ours go over them.
  QSlider::paintEvent(event);
  const bool above = tickPosition() & TicksAbove, below = tickPosition() & TicksBelow;
  // Without a tick interval the page step spaces the marks; the check below keeps a zero step from
  // looping forever.
  const int interval = tickInterval() > 0 ? tickInterval() : pageStep();
  if ((!above && !below) || interval <= 0 || orientation() != Qt::Horizontal) return;
  QStyleOptionSlider option;
  initStyleOption(&option);
  QPainter painter(this);
  const QColor window = palette().color(QPalette::Window);
  painter.setPen(ReadableOn(palette().color(QPalette::WindowText), window, MarkContrast));
  const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
  const int size = style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this);
  const QRect area = rect();
  const auto tick = [&](int value) {
    // The handle's centre starts half its length in: at width 200, length 20 and range 0 to 10,
    // value 5 falls at 10 + 90 = 100.
    const int x =
        length / 2 + QStyle::sliderPositionFromValue(minimum(), maximum(), value,
                                                     area.width() - length, option.upsideDown);
    // The end marks a pixel longer, as the style's own.
    const int gap = value == minimum() || value == maximum() ? 1 : 2;
    if (above) painter.drawLine(x, area.top() + gap, x, area.top() + size);
    if (below) painter.drawLine(x, area.bottom() - gap, x, area.bottom() - size);
  };
  for (int value = minimum(); value < maximum(); value += interval)
    tick(value);
  // Drawn apart because the interval may miss it: 0 to 10 by 3 stops at 9.
  tick(maximum());
}
