#pragma once
// The desktops a player may bring: the style's own light palette, a dark
// one (as a "darker" colour scheme gives) and a high-contrast one.
#include <QApplication>
#include <QPalette>
#include <QStyle>

#include <string>
#include <utility>
#include <vector>

namespace testpalettes {

inline QPalette Dark() {
  QPalette p;
  const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::Light, window.lighter(150));
  p.setColor(QPalette::Midlight, window.lighter(125));
  p.setColor(QPalette::Mid, window.darker(120));
  p.setColor(QPalette::Dark, window.darker(150));
  p.setColor(QPalette::Shadow, Qt::black);
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::Link, QColor(90, 160, 240));
  return p;
}

inline QPalette HighContrast() {
  QPalette p(Qt::white, Qt::black); // white text on black, the rest derived
  p.setColor(QPalette::Base, Qt::black);
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, Qt::black);
  p.setColor(QPalette::ButtonText, Qt::white);
  p.setColor(QPalette::Link, Qt::yellow);
  return p;
}

inline std::vector<std::pair<std::string, QPalette>> All() {
  return {{"light", QApplication::style()->standardPalette()},
          {"dark", Dark()},
          {"high contrast", HighContrast()}};
}

// Puts the palette on the application for its lifetime.
class Using {
public:
  explicit Using(const QPalette& palette) : before_(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~Using() { QApplication::setPalette(before_); }
  Using(const Using&) = delete;
  Using& operator=(const Using&) = delete;

private:
  QPalette before_;
};

} // namespace testpalettes
