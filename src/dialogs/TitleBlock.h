#pragma once
// The title lines at the head of a dialog (a product's name, its version,
// its date): for a screen reader one text, the lines in order from the top,
// since a reader that reads a dialog as it opens skips short lines on their
// own, and a line that repeats the dialog's title.
#include <QWidget>

class TTitleBlock : public QWidget {
  Q_OBJECT
public:
  TTitleBlock(QWidget* parent, const char* name);

  // The text lines it holds, top first, joined as one text.
  QString SpokenText() const;
};
