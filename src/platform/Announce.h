#pragma once
// Hands a short line to a screen reader to be said at once, wherever the
// keyboard focus is: what a turn, an undo or a new game did, which the
// player would otherwise only find by reading the board again.
//
// The line is a notification standing in the status bar, shown as it is
// said. Screen readers drop the text and name changes of an object that
// does not have the focus, and the focused button must keep its own name;
// a notification that appears is said whatever has the focus, and one
// inside a status bar is said as the line alone, without its role. A
// reader asks for the notification's text only when it comes to it, maybe
// after the next line: so the lines take turns in a few notifications,
// each keeping its text until its turn comes round again.
//
// A line for a window that is not the active one (a dialog stands over it,
// or it is only coming up) waits until the window is active again and its
// focus has been told: a screen reader flooded with the events of a window
// coming up drops all but the focus, and would drop the line with them.
#include <QAccessible>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>

class QWidget;

class TAnnouncer : public QObject {
public:
  // The notification stands in `statusBar`, which outlives the announcer.
  explicit TAnnouncer(QWidget& statusBar);
  ~TAnnouncer() override;

  // Says the line, even when it is the same as the last one. Nothing while
  // no screen reader listens.
  void Say(const QString& line);
  // The last line said.
  const QString& Line() const { return lines_[latest_]; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Shows the notification whose turn it is, saying its line.
  void Show(std::size_t turn);
  void SayWaiting();

  // More than a reader falls behind in a burst of lines (a solve).
  static constexpr std::size_t Turns = 16;

  QWidget& statusBar_;
  std::array<QString, Turns> lines_;
  std::array<QAccessible::Id, Turns> ids_ = {}; // the notifications, registered with Qt
  std::size_t latest_ = 0;                      // whose turn it was last
  bool waiting_ = false;                        // the latest line waits for the window to be active
};
