#pragma once
// Lets a window see key events before the focused control does, whichever
// of its controls has the focus. Events meant for other windows (a dialog
// opened over this one, say) are left alone.
#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

class TKeyPreview : public QObject {
  Q_OBJECT
public:
  // The handler answers true when it dealt with the key; the event then
  // goes no further.
  using Handler = std::function<bool(QKeyEvent* event)>;

  TKeyPreview(QWidget* window, Handler onKeyRelease);
  ~TKeyPreview() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* window_;
  Handler onKeyRelease_;
};
