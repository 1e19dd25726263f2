#pragma once
// Text colours that stay readable on whatever palette the desktop gives:
// a colour of our own (a maroon label, a blue link, a heading of the help
// text) is kept where it already stands out from what is behind it, and
// otherwise made lighter or darker, its hue kept, until it does.
#include <QColor>

class QTextDocument;

// The contrast ratio of two colours, 1 to 21, as accessibility guidelines
// measure it from their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);

// Text at least 4.5 : 1 against its background: the guidelines' level for
// body text. Other marks (a slider's ticks) need 3 : 1.
inline constexpr double TextContrast = 4.5;
inline constexpr double MarkContrast = 3.0;

// `wanted` itself when it stands out from `background` by `least`; else the
// nearest colour of its hue that does (white or black at the very end).
QColor ReadableOn(const QColor& wanted, const QColor& background, double least = TextContrast);

// Every colour the document gives its text, list numbers included, made
// readable on `background`. For a document not yet on show: each change
// would be told to a screen reader.
void MakeReadable(QTextDocument& document, const QColor& background);
