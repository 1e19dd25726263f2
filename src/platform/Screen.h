#pragma once
// The size of the primary screen, behind one function so that tests can
// pretend to run on another screen.
#include <QRect>
#include <QSize>

#include <optional>

QSize ScreenSize();

// The part of the primary screen that windows may use (without panels and
// docks); the whole pretended screen while a size override is set.
QRect AvailableScreenArea();

// Makes ScreenSize answer the given size; std::nullopt restores the real one.
void SetScreenSizeOverride(std::optional<QSize> size);
