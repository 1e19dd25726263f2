/*
 * Provides a flat button that flips between two link sets, and a function that fills the address
 * labels for either set. The button keeps no flag: ShowState writes the caption and
 * ClickSelectsAlternate reads it back, so ShowState must run before a click is interpreted.
 */
#include "dialogs/LinkSwitch.h"

#include "dialogs/DialogLook.h"

#include "platform/ImageList.h"
#include "platform/QtText.h"
#include "store/Catalogue.h"
#include <QLabel>

TLinkSwitch::TLinkSwitch(QWidget* strip) : QToolButton(strip) {
  setObjectName(QStringLiteral("URLSW"));
  setAutoRaise(true);
  // Reached with Tab and worked with Space, as any button; a click leaves
  // the focus where it was.
  setFocusPolicy(Qt::TabFocus);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setIcon(Images::GlyphIcon(Images::Glyph::PointingHand));
  setIconSize(QSize(16, 16));
  setCursor(Qt::PointingHandCursor);
  QFont font = DialogLook::SansFont(8);
  font.setUnderline(true);
  setFont(font);
}

void TLinkSwitch::ShowState(bool alternate, int top, int stripWidth) {
  const QString caption = ToQ(alternate ? Gyre::PRIMINETTL : Gyre::ALTINETTL);
  setText(caption);
  // The switch wears the link colour of the set a click would bring, the reverse of the choice in
  // ShowLinkAddresses.
  DialogLook::SetTextColour(this, alternate ? DialogLook::Blue : DialogLook::Purple);
  // Measured in the constructor's font, so change both together. The 32 holds the 16-pixel icon
  // and leaves 16 to spare: a 60-pixel caption gives 92.
  const int width = DialogLook::TextWidth(DialogLook::SansFont(8), caption) + 32;
  setGeometry(stripWidth - width - Gyre::BTNLEFT / 2, top, width, Gyre::BTNHEIGHT);
}

// Holds only while the two captions differ.
bool TLinkSwitch::ClickSelectsAlternate() const { return text() == ToQ(Gyre::ALTINETTL); }

void ShowLinkAddresses(bool alternate, QLabel* home, QLabel* mail, QLabel* homeLabel,
                       QLabel* mailLabel) {
  const QColor links = alternate ? DialogLook::Purple : DialogLook::Blue;
  const QColor labels = alternate ? DialogLook::Navy : DialogLook::Maroon;
  DialogLook::SetTextColour(home, links);
  DialogLook::SetTextColour(mail, links);
  DialogLook::SetTextColour(homeLabel, labels);
  DialogLook::SetTextColour(mailLabel, labels);
  home->setText(ToQ(Gyre::Store->ReadString(alternate ? "AHOMEPAGE" : "HOMEPAGE")));
  mail->setText(ToQ(Gyre::Store->ReadString(alternate ? "AEMAIL" : "EMAIL")));
}
