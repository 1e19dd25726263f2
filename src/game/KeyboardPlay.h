#pragma once
// Playing with the keyboard: the arrow keys move a selection between the
// working centre buttons, and the turning keys turn the selected ring as
// the mouse buttons do (Enter or Space as the left button, with Shift as
// the right one). The selection shows the hover look of its button (ring
// lowered, the centre button's status text) and a focus mark.
//
// The pointer and the keys share one selection, and the latest of them
// wins: the pointer arriving on a centre button takes the selection there
// and hides the mark; a key shows the selection again. A key always acts,
// the first one too: an arrow moves the selection from where it stands and
// a turning key turns its ring, and the mark shows in the same press, so
// that no key is lost to showing where the selection is.
//
// A screen reader follows the selection: its button is the board panel's
// focus child.
#include "model/CentreNavigation.h"

#include <QObject>
#include <QPoint>

class TBoardLook;
class TBoardPanel;
class TFocusMark;
class TGameSession;
class QWidget;

class TKeyboardPlay : public QObject {
  Q_OBJECT
public:
  // The keys are bound on `boardPanel`, where the mark stands too;
  // `window` owns the keyboard play.
  TKeyboardPlay(QWidget& window, TBoardPanel& boardPanel, TGameSession& session, TBoardLook& look);

  // A new board: the selection to the centre nearest its middle, nothing
  // shown. Called before the board's buttons appear.
  void BoardBuilt();
  // The board's buttons are there: the screen reader's focus goes to the
  // selected one.
  void ButtonsBuilt();
  // The board is going: nothing may point into it any more.
  void BoardCleared();
  // Something else takes the board's look (the end of the game, a solve,
  // the pointer's hover look): what the keys show goes.
  void Withdraw();

  // The pointer's reports from the centre buttons (the centre) and from the
  // markers (nullptr). Entering ends what the keys show, unless they hold
  // it. Each answers whether the report is the pointer's to show: a leave
  // is not when the keys have shown their selection since the pointer came
  // there.
  bool PointerEntered(TBtn* centre);
  bool PointerLeft(const TBtn* centre);
  // A click on a centre button takes the selection there, moved or not.
  void PointerTook(TBtn* centre);
  // True while the keys' selection is on show and the pointer has not
  // moved since the keys last acted: what comes under a resting pointer
  // then (a menu closing, a board laid out anew) leaves the selection be.
  bool Holding() const;

  TBtn* Selected() const { return selected_; }
  // True while the keys' selection is on show (mark and ring).
  bool Showing() const { return showing_; }
  // True when the player's latest move about the board was a key of the
  // keys' selection rather than the pointer: what is said of a move on
  // show then names the key.
  bool InUse() const { return inUse_; }

  void Move(TDirection direction);
  // Selects the centre and shows it, as if the keys had gone there.
  void ShowAt(TBtn& centre);
  // 0: as the left mouse button; 1: as the right one.
  void Turn(int mouseButton);

private:
  // Answers false when there is nothing to act on (no game, no selection).
  bool Ready() const;
  void Show();
  void Hide();
  // Puts the screen reader's focus on the selected centre's button.
  void FollowSelection();

  TBoardPanel& panel_;
  TGameSession& session_;
  TBoardLook& look_;
  TFocusMark* mark_ = nullptr;
  TBtn* selected_ = nullptr;
  QPoint keysPointer_; // where the pointer was when the keys last acted
  bool showing_ = false;
  bool inUse_ = false;
};
