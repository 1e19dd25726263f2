#pragma once
// The mouse-aware controls the board view is built from, and the routine
// that moves a control and repaints it at once for the move animation.
#include "controls/BoardAccessible.h"
#include "platform/HatchedShape.h"
#include "platform/PictureControl.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class ImageList;

// Reports the pointer entering (true) or leaving (false) a control.
using THoverEvent = std::function<void(QWidget* sender, bool entered)>;

class TCustBtn;
// Reports a completed press and release; button 0 left, 1 right.
using TBtnClickEvent = std::function<void(TCustBtn* sender, int button)>;

// A control of the given kind that reports the pointer entering and
// leaving it through OnHover (nothing when it is empty).
template <class Control> class THoverReport : public Control {
public:
  THoverReport(QWidget* parent, THoverEvent onHover)
      : Control(parent), OnHover(std::move(onHover)) {
    InstallBoardAccessibility();
  }
  THoverEvent OnHover;

protected:
  void ReportHover(bool entered) {
    if (OnHover) OnHover(this, entered);
  }
  void enterEvent(QEnterEvent*) override { ReportHover(true); }
  void leaveEvent(QEvent*) override { ReportHover(false); }
};

// The button on a rotation centre: three pictures (at rest, pressed with
// the left button, pressed with the right one), a click report carrying the
// released button, and hover reports. It is created hidden: its creator
// wires it and then shows it, so that a pointer resting where it appears
// reports to a button that is complete.
class TCustBtn : public THoverReport<TPicture> {
  Q_OBJECT
public:
  TCustBtn(QWidget* owner, const ImageList& glyphs, int left, int top, TBtnClickEvent onBtnClick,
           THoverEvent onHover);

  bool Pressed() const { return pressed_; }
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  // The index of the picture shown: 0 at rest, 1 or 2 while pressed.
  int GlyphIndex() const { return glyphIndex_; }

  // Shows the picture for a button going down or up; answers whether the
  // button is one that turns (left or right).
  bool ShowGlyph(int button, bool down);

  // A press and release of the left (0) or right (1) button as a screen
  // reader asks for it: the same click report as the mouse's, and nothing
  // while the button is locked.
  void Activate(int button);

  // What a screen reader offers as the turn of the left (0) and the right
  // (1) button: a short name and the keys that do the same.
  struct TTurnWords {
    QString Name;
    QString Keys;
  };
  const TTurnWords& TurnWords(int button) const { return turnWords_[button == 1 ? 1 : 0]; }
  void SetTurnWords(int button, TTurnWords words);

  TBtnClickEvent OnBtnClick;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void TakeGlyph(int index);
  void CancelPress();

  const ImageList& glyphs_;
  int glyphIndex_ = 0;
  bool pressed_ = false;
  bool locked_ = false;
  TTurnWords turnWords_[2];
  // The pointer was dragged off while a mouse button is held: the leave
  // has been reported already, and the window system's own leave, which
  // comes only at the release, is not reported again.
  bool draggedOff_ = false;
};

// The marker strips around the board.
class TCustPnl : public THoverReport<QWidget> {
  Q_OBJECT
public:
  using THoverReport::THoverReport;
};

// The hatched square of a marker.
class TCustShp : public THoverReport<THatchedShape> {
  Q_OBJECT
public:
  using THoverReport::THoverReport;
};

// A picture: a marker's, or a piece's on the board (without a report).
class TCustImg : public THoverReport<TPicture> {
  Q_OBJECT
public:
  using THoverReport::THoverReport;
};

// Moves a control and repaints its parent over the old and the new place
// at once, so that an animation running inside one event handler shows
// every step and leaves no stale pixels behind.
void MoveControl(QWidget* control, int left, int top);
// Moves several controls of one parent at once and repaints that parent
// once over every old and new place: the pieces of a gliding ring move in
// one paint, not one paint each.
void MoveControls(const std::vector<std::pair<QWidget*, QPoint>>& moves);

// Converts a Qt mouse button into the numbering of the reports: 0 left,
// 1 right, 2 middle; -1 for any other.
int ButtonNumber(Qt::MouseButton button);
