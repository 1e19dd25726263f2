#include "dialogs/OptionsDialog.h"

#include "dialogs/ButtonStrip.h"
#include "dialogs/DialogLook.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/KeyPreview.h"
#include "model/BoardKinds.h"
#include "platform/Application.h"
#include "platform/ImageList.h"
#include "platform/QtText.h"
#include "platform/TickedSlider.h"
#include "platform/WindowSystem.h"
#include "store/Catalogue.h"
#include "store/Settings.h"
#include "text/Errors.h"
#include "text/Strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <exception>

namespace {
constexpr int ClientWidth = 314;
constexpr int ContentHeight = 140;
constexpr int StepTicks = 2, DelayTicks = 7;

QSlider* TrackBar(QWidget* parent, const char* name, QRect place, int min, int max, int ticks) {
  auto* bar = new TTickedSlider(Qt::Horizontal, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setGeometry(place);
  bar->setRange(min, max);
  bar->setTickPosition(QSlider::TicksBelow);
  bar->setTickInterval(ticks);
  bar->setPageStep(ticks);
  return bar;
}

// Items spread evenly over the group's height below its caption, one
// column, down to `bottom`.
void ArrangeRadioItems(QGroupBox* group, const QList<QAbstractButton*>& items, int bottom) {
  if (items.isEmpty()) return;
  const int textHeight = QFontMetrics(group->font()).height();
  const int room = bottom - textHeight - 5;
  const int count = static_cast<int>(items.size());
  const int itemHeight = room / count;
  const int top = textHeight + 1 + (room % count) / 2;
  for (int i = 0; i < count; ++i)
    items[i]->setGeometry(8, top + i * itemHeight, group->width() - 10, itemHeight);
}

// A line at the foot of the placement group saying that the desktop
// places the window; answers where the items above it must end.
int AddPlacementNote(QGroupBox* group) {
  QLabel* note =
      DialogLook::CreateTextPanel(group, "WinPosNote", Qt::AlignLeft, Gyre::WINPOSDESKTXT);
  note->setFont(DialogLook::SansFont(8)); // a remark, smaller than the choices
  note->setWordWrap(true);
  const int width = group->width() - 12;
  const int height = note->heightForWidth(width);
  note->setGeometry(8, group->height() - 6 - height, width, height);
  group->setAccessibleDescription(note->text());
  return note->y();
}
} // namespace

TOptForm::TOptForm(QWidget* parent, int kind, int level, std::optional<QPoint> windowPosition)
    : QDialog(parent), kind_(kind), level_(level), windowPosition_(windowPosition) {
  setObjectName(QStringLiteral("OptForm"));
  setFont(DialogLook::SansFont(8));
  setWindowTitle(ToQ(Gyre::OPTIONSCAPTION));

  MP = DialogLook::CreatePlainPanel(this, "MP");
  MP->setFont(DialogLook::SansFont(10));
  MP->setGeometry(0, 0, ClientWidth, ContentHeight);

  SpeedGroup = new QGroupBox(ToQ(" " + Gyre::SPEEDGRPN + " "), MP);
  SpeedGroup->setObjectName(QStringLiteral("SpeedGroup"));
  SpeedGroup->setGeometry(2, 0, 161, 98);
  StepL = DialogLook::CreateTextPanel(SpeedGroup, "StepL", Qt::AlignRight, Gyre::STEPTTL + " :");
  StepL->setGeometry(2, 20, 54, 20);
  StepMove = TrackBar(SpeedGroup, "StepMove", {59, 18, 96, 37}, Settings::DELTAMOVE.Min,
                      Settings::DELTAMOVE.Max, StepTicks);
  DelayL = DialogLook::CreateTextPanel(SpeedGroup, "DelayL", Qt::AlignRight, Gyre::DELAYTTL + " :");
  DelayL->setGeometry(2, 58, 54, 20);
  DelayMove = TrackBar(SpeedGroup, "DelayMove", {59, 57, 96, 37}, Settings::SMOOTH.Min,
                       Settings::SMOOTH.Max, DelayTicks);
  // Each bar is named by its own label, not by the group's caption, which
  // is all a screen reader would find otherwise.
  StepL->setBuddy(StepMove);
  StepMove->setAccessibleName(ToQ(Gyre::STEPTTL));
  DelayL->setBuddy(DelayMove);
  DelayMove->setAccessibleName(ToQ(Gyre::DELAYTTL));

  Panel2 = DialogLook::CreateGroovePanel(MP, "Panel2");
  Panel2->setGeometry(2, 104, 161, 33);
  RestLast = new QCheckBox(ToQ(Gyre::RSTLSTGRPN), Panel2);
  RestLast->setObjectName(QStringLiteral("RestLast"));
  // The style draws a larger box at a larger font resolution: the place
  // then grows to the panel's inner edge, never narrower than drawn.
  const int restLastRoom = Panel2->width() - 13 - 2;
  RestLast->setGeometry(13, 8, std::clamp(RestLast->sizeHint().width(), 140, restLastRoom), 17);

  WinPos = new QGroupBox(ToQ(" " + Gyre::WINPOSGRPN + " "), MP);
  WinPos->setObjectName(QStringLiteral("WinPos"));
  WinPos->setGeometry(168, 0, 145, 137);
  winPosButtons_ = new QButtonGroup(this);
  // Runs of non-commas: two commas in a row make no empty item.
  const int itemCount = WordCount(Gyre::WINPOSITMS, ",");
  for (int i = 0; i < itemCount; ++i) {
    auto* item = new QRadioButton(ToQ(ExtractWord(i + 1, Gyre::WINPOSITMS, ",")), WinPos);
    item->setObjectName(QStringLiteral("WinPos_%1").arg(i));
    winPosButtons_->addButton(item, i);
  }
  // Where only the desktop places windows, the choice saved is shown but
  // cannot be changed here; it still applies on a desktop that lets the
  // program place its window.
  int itemsBottom = WinPos->height();
  if (!CanPlaceWindows()) {
    itemsBottom = AddPlacementNote(WinPos);
    for (QAbstractButton* item : winPosButtons_->buttons())
      item->setEnabled(false);
  }
  ArrangeRadioItems(WinPos, winPosButtons_->buttons(), itemsBottom);
  connect(winPosButtons_, &QButtonGroup::buttonToggled, this, &TOptForm::UpdateWinPosTabStop);
  UpdateWinPosTabStop();

  BP = ButtonStrip::Create(this);
  BP->setGeometry(0, ContentHeight, ClientWidth, Gyre::BPHEIGHT);
  const QFont buttonFont = DialogLook::SansFont(8);
  okButton_ = ButtonStrip::AddButton(BP, 0, "BitBtn1", Gyre::OKTTL,
                                     Images::GlyphIcon(Images::Glyph::Check), buttonFont);
  cancelButton_ = ButtonStrip::AddButton(BP, 1, "BitBtn2", Gyre::CANCELTTL,
                                         Images::GlyphIcon(Images::Glyph::Cross), buttonFont);
  helpButton_ = ButtonStrip::AddButton(BP, 2, "BitBtn3", Gyre::HELPTTL,
                                       Images::GlyphIcon(Images::Glyph::Question), buttonFont);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &TOptForm::AcceptAndSave);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(helpButton_, &QPushButton::clicked, this, [] { ShowHelp(); });

  QWidget* previous = StepMove;
  auto chain = [&previous](QWidget* next) {
    setTabOrder(previous, next);
    previous = next;
  };
  chain(DelayMove);
  chain(RestLast);
  for (QAbstractButton* item : winPosButtons_->buttons())
    chain(item);
  chain(okButton_);
  chain(cancelButton_);
  chain(helpButton_);

  // F1 opens the help whichever control has the focus.
  keyPreview_ = new TKeyPreview(this, [](QKeyEvent* event) {
    if (event->key() != Qt::Key_F1) return false;
    ShowHelp();
    return true;
  });

  DialogLook::MakeFixedDialog(this, QSize(ClientWidth, ContentHeight + Gyre::BPHEIGHT));
}

void TOptForm::UpdateWinPosTabStop() {
  // The group is one stop in the keyboard order: the chosen item, or the
  // first while none is chosen. The arrow keys move within it.
  const QList<QAbstractButton*> items = winPosButtons_->buttons();
  QAbstractButton* stop = winPosButtons_->checkedButton();
  if (!stop && !items.isEmpty()) stop = items.first();
  for (QAbstractButton* item : items)
    item->setFocusPolicy(item == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int TOptForm::WinPosIndex() const { return winPosButtons_->checkedId(); }

int TOptForm::WinPosCount() const { return static_cast<int>(winPosButtons_->buttons().size()); }

void TOptForm::SetWinPosIndex(int index) {
  if (QAbstractButton* item = winPosButtons_->button(index)) {
    item->setChecked(true);
    return;
  }
  // No choice: an exclusive group will not let its last checked item go.
  winPosButtons_->setExclusive(false);
  for (QAbstractButton* item : winPosButtons_->buttons())
    item->setChecked(false);
  winPosButtons_->setExclusive(true);
}

void TOptForm::LoadSettings() {
  if (!Gyre::Store) throw EInOutError("No data file is open");
  const TEncriptor& store = *Gyre::Store;
  StepMove->setValue(Settings::DELTAMOVE.ReadClamped(store));
  DelayMove->setValue(Settings::SMOOTH.ReadClamped(store));
  // As many placements as the data file names items for.
  SetWinPosIndex(std::clamp(Settings::WINPOS.Read(store), Settings::WINPOS.Min,
                            std::min(Settings::WINPOS.Max, WinPosCount() - 1)));
  RestLast->setChecked(Settings::LASTGAME.Read(store) != 0);
}

void TOptForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  StepMove->setFocus(Qt::OtherFocusReason);
}

void TOptForm::AcceptAndSave() {
  TEncriptor& store = *Gyre::Store;
  Settings::DELTAMOVE.Write(store, StepMove->value());
  Settings::SMOOTH.Write(store, DelayMove->value());
  Settings::WINPOS.Write(store, WinPosIndex());
  Settings::LASTGAME.Write(store, RestLast->isChecked());
  Settings::LASTPUZZLE.Write(store, kind_);
  Settings::LASTLEVEL.Write(store, level_);
  // Without a main window, or without a known position, there is none to
  // remember.
  if (windowPosition_) {
    Settings::LEFT.Write(store, windowPosition_->x());
    Settings::TOP.Write(store, windowPosition_->y());
  }
  // The new values are in the store's memory either way; a later save
  // writes them if this one fails.
  try {
    store.Save(false);
  } catch (const std::exception& error) {
    TApplication::ReportError(QString::fromUtf8(error.what()));
  }
  accept();
}

bool ShowOptions(const QPoint& anchor, int kind, int level, std::optional<QPoint> windowPosition) {
  TOptForm form(DialogLook::DialogOwner(), kind, level, windowPosition);
  form.move(anchor);
  form.LoadSettings();
  return form.exec() == QDialog::Accepted;
}
