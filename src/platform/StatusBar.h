#pragma once
// A status bar of two sunken panels: panel 0 has a set width, panel 1
// takes the rest and centres its text. Panel 1's text always shows whole:
// where the rest is too narrow for it, panel 0 is narrowed. A screen reader finds one text per
// panel and is told of every change (platform/StatusBarAccessible.h).
#include <QString>
#include <QWidget>

class TStatusBar : public QWidget {
  Q_OBJECT
public:
  explicit TStatusBar(QWidget* parent = nullptr);

  int PanelWidth(int panel) const;
  // Panel 0 only; panel 1 takes the rest, and more when its text needs it.
  void SetPanelWidth(int panel, int width);
  QString Text(int panel) const;
  // Sets the text and repaints at once, so that it shows even while a long
  // computation follows.
  void SetText(int panel, const QString& text);
  // What a screen reader says before a panel's text, when the text alone
  // would not say what it is ("Moves" makes "Moves: 3"); none by default.
  QString Label(int panel) const;
  void SetLabel(int panel, const QString& label);
  QRect PanelRect(int panel) const;
  // Where a panel's text is drawn, inside its sunken box; a longer text is
  // cut short with an ellipsis.
  QRect TextRect(int panel) const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int LeftWidth() const; // panel 0's width as it stands

  int width0_ = 100;
  QString texts_[2];
  QString labels_[2];
};
