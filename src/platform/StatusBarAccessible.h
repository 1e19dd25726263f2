#pragma once
// What a screen reader finds of the status bar: a status bar holding one
// read-only text per panel, said as the panel's label and text ("Moves:
// 3"), and told whenever a panel's text changes.
#include <QString>

class TStatusBar;

// Lets Qt's accessibility describe every TStatusBar so; once per process.
void InstallStatusBarAccessibility();

// Tells a screen reader that a panel's text has changed from `before`.
// Nothing while no screen reader listens.
void AnnouncePanelText(TStatusBar& bar, int panel, const QString& before);

// How a screen reader says a panel's text under its label.
QString SpokenPanelText(const QString& label, const QString& text);
