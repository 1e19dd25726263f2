#pragma once
// "Game number...": shows the number of the game on the board, selected
// and with a Copy button, and takes one typed or pasted in. A number that
// does not read is explained under the field, and the dialog stays open.
#include "session/GameNumber.h"

#include <QDialog>
#include <QPoint>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TGameNumberDialog : public QDialog {
  Q_OBJECT
public:
  explicit TGameNumberDialog(std::optional<TGameNumber> current, QWidget* parent = nullptr);

  // The number to play; set once the dialog was accepted.
  const std::optional<TGameNumber>& Chosen() const { return chosen_; }

private:
  void Accept();
  void Copy();

  std::optional<TGameNumber> current_;
  std::optional<TGameNumber> chosen_;
  QLineEdit* edit_ = nullptr;
  QLabel* fault_ = nullptr;
};

// Runs the dialog at `anchor`; the number typed in, when it is another
// than the current game's; nothing when cancelled or unchanged.
std::optional<TGameNumber> AskGameNumber(const QPoint& anchor,
                                         const std::optional<TGameNumber>& current);
