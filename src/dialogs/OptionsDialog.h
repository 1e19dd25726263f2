#pragma once
// The options dialog: animation step and pause, where the main window is
// placed at start-up, and whether the last puzzle comes back. It reads the
// settings from the store when shown and writes them back on OK only.
#include <QDialog>
#include <QPoint>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class TKeyPreview;

class TOptForm : public QDialog {
  Q_OBJECT
public:
  // `windowPosition`: where the main window stands, written with the
  // settings on OK; none when the dialog runs without a main window, or
  // where the desktop alone places windows and the position is unknown.
  // `kind`, `level`: the puzzle played now, written as the last one.
  explicit TOptForm(QWidget* parent = nullptr, int kind = 1, int level = 1,
                    std::optional<QPoint> windowPosition = std::nullopt);

  // Shows the stored settings, each limited to what its control can hold.
  // A stored value that is not a number raises the store's conversion error.
  void LoadSettings();

  // The chosen placement, -1 when none is chosen.
  int WinPosIndex() const;
  void SetWinPosIndex(int index);
  int WinPosCount() const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void AcceptAndSave();
  void UpdateWinPosTabStop();

  QWidget* MP;
  QGroupBox* SpeedGroup;
  QLabel* StepL;
  QSlider* StepMove;
  QLabel* DelayL;
  QSlider* DelayMove;
  QWidget* Panel2;
  QCheckBox* RestLast;
  QGroupBox* WinPos;
  QButtonGroup* winPosButtons_;
  QWidget* BP;
  // Found by tests and the help text under their object names BitBtn1..3.
  QPushButton* okButton_;
  QPushButton* cancelButton_;
  QPushButton* helpButton_;
  TKeyPreview* keyPreview_;
  int kind_ = 1;
  int level_ = 1;
  std::optional<QPoint> windowPosition_;
};

// Runs the dialog with its outer top-left corner at `anchor`; true when it
// was closed with OK (the settings are then written and saved, the puzzle
// `kind`, `level` as the last one played).
bool ShowOptions(const QPoint& anchor, int kind, int level,
                 std::optional<QPoint> windowPosition = std::nullopt);
