#pragma once
// The about box: product, version and date beside the program's icon, the
// author and two links below, and a switch to the alternative addresses.
// It reads the store and writes nothing.
#include <QDialog>
#include <QPoint>

class QKeyEvent;
class QLabel;
class QPushButton;
class TLinkLabel;
class TLinkSwitch;

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* parent = nullptr);

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void ShowLinkSet(bool alternate);
  void SwitchLinkSet();
  void OpenHome();
  void OpenMail();

  // Named by their role here; each keeps the object name it always had
  // ("BitBtn1", "URLSW", ...), by which the tests and the help find it.
  QWidget* mainPanel_;
  QWidget* titlePanel_;
  QWidget* iconFrame_;
  QLabel* icon_;
  QLabel* productLine_;
  QLabel* versionLine_;
  QLabel* dateLine_;
  QWidget* buttonStrip_;
  QPushButton* okButton_;
  TLinkSwitch* linkSwitch_;
  QWidget* labelColumn_;
  QLabel* authorLabel_;
  QLabel* homeLabel_;
  QLabel* mailLabel_;
  QWidget* columnGap_;
  QWidget* valueColumn_;
  QLabel* author_;
  TLinkLabel* homeLink_;
  TLinkLabel* mailLink_;
};

// Runs the about box with its outer top-left corner at `anchor`.
void ShowAbout(const QPoint& anchor);
