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

  QWidget* Panel1;
  QWidget* TP;
  QWidget* Panel9;
  QLabel* Image1;
  QLabel* Product;
  QLabel* Version;
  QLabel* VersionDate;
  QWidget* BP;
  QPushButton* BitBtn1;
  TLinkSwitch* URLSW;
  QWidget* LP;
  QLabel* AuthorL;
  QLabel* HomeL;
  QLabel* EmailL;
  QWidget* LPP;
  QWidget* MP;
  QLabel* Author;
  TLinkLabel* Home;
  TLinkLabel* EMail;
};

// Runs the about box with its outer top-left corner at `anchor`.
void ShowAbout(const QPoint& anchor);
