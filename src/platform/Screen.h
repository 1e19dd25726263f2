#pragma once
// The size of the primary screen, behind one function so that tests can
// pretend to run on another screen.
#include <QSize>

#include <optional>

QSize ScreenSize();

// Makes ScreenSize answer the given size; std::nullopt restores the real one.
void SetScreenSizeOverride(std::optional<QSize> size);
