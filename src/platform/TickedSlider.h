#pragma once
// A slider whose tick marks are drawn in the palette's text colour, over
// the style's own: some styles draw them a shade darker than the window,
// next to invisible on a dark palette, and the marks tell the player how
// many steps there are.
#include <QSlider>

class TTickedSlider : public QSlider {
public:
  using QSlider::QSlider;

protected:
  void paintEvent(QPaintEvent* event) override;
};
