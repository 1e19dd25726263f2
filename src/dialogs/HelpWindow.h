#pragma once
// The help window: the help text "Gyre.rtf" in a read-only view, two links
// (web and e-mail) with a switch to the alternative addresses, a Close and
// an Open button. It runs modally from the game, or alone as the program's
// only window when started with "-h".
#include <QDialog>
#include <QSize>

class QApplication;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTextEdit;
class TKeyPreview;
class TLinkLabel;
class TLinkSwitch;

class THelpForm : public QDialog {
  Q_OBJECT
public:
  // `standalone`: the program's only window, not a modal run. The store must
  // exist and be loaded either way.
  THelpForm(QWidget* parent, bool standalone);

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void LoadHelpText();
  void ShowLinkSet(bool alternate);
  void SwitchLinkSet();
  void OpenHome();
  void OpenMail();
  void OpenDocument();
  bool PreviewKey(QKeyEvent* event);
  void FitToOuterSize();

  bool standalone_;
  QSize outerSize_;

  // Named by their role here; each keeps the object name it always had
  // ("BitBtn1", "URLSW", ...), by which the tests and the help find it.
  QWidget* outerPanel_;
  QWidget* buttonStrip_;
  QPushButton* closeButton_;
  QPushButton* openButton_;
  TLinkSwitch* linkSwitch_;
  QWidget* contentPanel_;
  QWidget* linkStrip_;
  QWidget* pictureBox_;
  TLinkLabel* homePicture_;
  TLinkLabel* mailPicture_;
  QWidget* pictureGap_;
  QWidget* addressBox_;
  QWidget* labelColumn_;
  QLabel* homeLabel_;
  QLabel* mailLabel_;
  QWidget* addressColumn_;
  TLinkLabel* homeLink_;
  TLinkLabel* mailLink_;
  QTextEdit* helpText_;
  TKeyPreview* keyPreview_;
};

// Runs the help window modally over the window in use; the help file is
// read anew each time.
void ShowHelp();

// The "-h" start: the help window as the program's only window. Opens the
// store itself when none is open; without a usable data file it says so
// on stderr and answers a non-zero status without showing a window.
int RunHelpAlone(QApplication& app);
