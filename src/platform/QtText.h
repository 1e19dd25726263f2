#pragma once
// Texts of the data file are 8-bit; the game ships them as UTF-8.
#include <QString>

#include <string>

inline QString ToQ(const std::string& text) { return QString::fromUtf8(text); }
inline std::string FromQ(const QString& text) { return text.toUtf8().toStdString(); }
