#pragma once
// The program's own message dialog: an icon, one to three lines of text
// ("~" splits them) and one or two buttons, all chosen by a kind number.
//   kind 0: plain message, OK and Cancel     kind 3: hint, OK
//   kind 1: yes/no question                  kind 4: success, OK
//   kind 2: information, OK
#include <QDialog>
#include <QPoint>

#include <string>
#include <string_view>

class QLabel;
class QPushButton;

class TMsgDlg : public QDialog {
  Q_OBJECT
public:
  explicit TMsgDlg(QWidget* parent = nullptr);

  // Lays the dialog out for the message, puts its outer top-left corner at
  // `anchor` and runs it; true exactly when the first button closed it.
  bool Execute(const QPoint& anchor, int kind, const std::string& text);

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void Arrange();

  // Named by their role here; each keeps the object name it always had
  // ("BitBtn1", "URLSW", ...), by which the tests and the help find it.
  QWidget* buttonStrip_;
  QPushButton* acceptButton_;
  QPushButton* rejectButton_;
  QWidget* messageArea_;
  QWidget* iconArea_;
  QWidget* iconTopSpacer_;
  QWidget* iconLeftSpacer_;
  QLabel* icon_;
  QWidget* textArea_;
  QWidget* textTopSpacer_;
  QWidget* textBottomSpacer_;
  QLabel* secondLine_;
  QLabel* firstLine_;
  QLabel* thirdLine_;

  int baseHeight_ = 0;
  int lineCount_ = 1;
  int spacerHeight_ = 0; // each text spacer's; messages of two or three lines
};

// Shows one message at `anchor` (the caller passes the main window's
// dialog anchor) and answers true when it was closed with the first button.
bool ShowMsgDlg(const QPoint& anchor, int kind, const std::string& text);

// Text from outside the program (a file's name, a line of a file, what the
// player typed, a system's error) made fit to be filled into a message: a
// "~" in it would start a line of its own, so it becomes the tilde operator
// "\u223C", which looks the same, and a control character (a line end in a
// file name) becomes "?". Every such text goes through here.
std::string OutsideText(std::string_view text);
