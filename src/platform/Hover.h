#pragma once

class QWindow;

// Tells Qt again where the pointer rests, as a motion there would. Qt
// reports an enter and a leave when the pointer moves or a control is
// shown or hidden under it, but not when a release went unseen or the
// window's controls were laid out anew beneath a resting pointer; this
// brings the controls' hover back in line. Nothing happens while a mouse
// button is held: the release settles it then.
void SettleHover(QWindow* window);
