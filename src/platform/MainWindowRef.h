#pragma once
// The program-wide reference to the main window, through which dialogs
// read its position. Set by the main window while it exists.
class QWidget;

inline QWidget* Puz1 = nullptr;
