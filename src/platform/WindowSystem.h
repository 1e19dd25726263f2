#pragma once
// What the window system lets the program do with its windows.
#include <optional>

// Whether the program can learn and choose where its windows stand. On
// Wayland only the desktop places windows: a window reads its own position
// as the margins of its frame, and a move is not carried out.
bool CanPlaceWindows();

// Makes CanPlaceWindows answer `can` (tests); std::nullopt asks the window
// system again.
void SetCanPlaceWindowsOverride(std::optional<bool> can);
