#pragma once
// The main window's client area, every part at its exact place: the
// two-panel status bar below, the border strips left and right, and in the
// middle the four mark panels around the board panel.
#include "controls/BoardControls.h"

class DockLayout;
class TPuz1;

struct TClientLayouts {
  DockLayout* Client = nullptr; // status bar, border strips, middle
  DockLayout* Middle = nullptr; // mark panels around the board panel
};

// Makes the status bar, the border strips and the middle, and fills the
// window's members for them.
TClientLayouts BuildClientArea(TPuz1& window);
// Makes the mark panels and the board panel in the middle; the panels
// report the pointer to `hover`.
void BuildMarkPanels(TPuz1& window, DockLayout& middle, const THoverEvent& hover);
