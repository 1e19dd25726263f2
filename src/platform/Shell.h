#pragma once
// The shell's "open" request: hands a web address, a "mailto:" address or
// a document name to whatever the desktop uses for it. The outcome is never
// examined; a failed request simply does nothing.
#include <QString>

#include <functional>

// Web addresses (http, https, ftp, or starting with "www.") and "mailto:"
// addresses are opened as they are; anything else is taken as a file name in
// the current folder. An empty target opens nothing.
void ShellOpen(const QString& target);

// While a recorder is set, requests go to it instead of the desktop (tests).
// An empty function restores the real shell.
void SetShellOpenRecorder(std::function<void(const QString&)> recorder);
