#pragma once
// The flat switch beside the dialog buttons that swaps the two link
// addresses between the main set and the alternative one. Its caption is
// the state: while it reads ALTINETTL the main set is shown.
#include <QToolButton>

class QLabel;

#include <string>

class TLinkSwitch : public QToolButton {
  Q_OBJECT
public:
  explicit TLinkSwitch(QWidget* strip);

  // The switch as it stands while the main set is shown (purple, ALTINETTL)
  // or the alternative set (blue, PRIMINETTL), placed at `top` with its
  // right edge half a button gap from the right of a strip `stripWidth`
  // wide; its width follows the caption.
  void ShowState(bool alternate, int top, int stripWidth);

  // Whether a click is to show the alternative set: exactly when the
  // caption still reads ALTINETTL.
  bool ClickSelectsAlternate() const;
};

// Shows a link set in the two address fields with their labels: the
// addresses from the data file, the colours of the set.
void ShowLinkAddresses(bool alternate, QLabel* home, QLabel* mail, QLabel* homeLabel,
                       QLabel* mailLabel);
