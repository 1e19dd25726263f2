#pragma once
// Our own reader of rich text (RTF) for the read-only text views: Qt reads
// HTML and Markdown but not RTF. It understands what word processors write
// for ordinary documents: character and paragraph formatting, the font and
// colour tables, code pages and Unicode escapes; everything else (pictures,
// style sheets, document information, unknown destinations) is skipped.
// Any input, however broken, ends in a finite and sane document.
#include <QByteArray>
#include <QString>

class QTextDocument;
class QTextEdit;

// True when the data is RTF ("{\rtf" after optional blanks); the document
// then holds its text instead of what it held before. Text without an
// explicit size keeps the document's default font. For other data the
// answer is false and the document is left as it was.
bool ReadRtf(const QByteArray& data, QTextDocument& document);

// Text of a file that is not RTF: UTF-8 or UTF-16 when it says so with a
// byte order mark, UTF-8 when it is valid UTF-8, else windows-1252.
QString DecodePlainText(const QByteArray& data);

// Loads a file into a read-only text view: RTF first, plain text as the
// fall-back. Raises EInOutError (text/Errors.h) when the file cannot be
// opened or read; the view is then left empty.
void LoadRichTextFile(const QString& path, QTextEdit& view);
