#pragma once
// What a screen reader finds of the board and its markers. The board panel
// holds, in reading order, the cells (their frames, named by the board
// view with their place and picture) and the centre buttons; its focus is
// on the button the keys have selected. A centre button is a push button
// whose two actions are its two turns, as the left and the right mouse
// button make them. A mark panel holds the named marker pictures. Controls
// without a name (the pieces' own pictures, which the cells name, the
// hatched squares, the keys' mark) are left out: they would only be noise.

// Lets Qt's accessibility describe the board's controls so; once per process.
void InstallBoardAccessibility();

// The names of a centre button's two actions: the left button's turn (Qt's
// "Press", the default) and the right button's.
inline constexpr const char* LeftTurnAction = "Press";
inline constexpr const char* RightTurnAction = "Press right";
