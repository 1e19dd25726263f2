/*
 * Measures how far two colours stand apart and moves a text colour's lightness until it stands out
 * enough. ReadableOn does the search, with ContrastRatio judging each candidate. MakeReadable
 * applies it to a whole document in two passes, first collecting the new formats, then setting
 * them through a cursor.
 */
#include "platform/Contrast.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
double Channel(double value) {
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Channel(rgb.redF()) + 0.7152 * Channel(rgb.greenF()) +
         0.0722 * Channel(rgb.blueF());
}

// The format's own text colour made readable, or nothing to change.
bool MadeReadable(QTextFormat& format, const QColor& background) {
  // Text without a colour of its own is left alone, so that it goes on following the default one.
  if (!format.hasProperty(QTextFormat::ForegroundBrush)) return false;
  const QColor colour = format.foreground().color();
  const QColor readable = ReadableOn(colour, background);
  if (readable == colour) return false;
  format.setForeground(readable);
  return true;
}
} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, equal colours
  // give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double least) {
  if (ContrastRatio(wanted, background) >= least) return wanted;
  // Towards white on a dark background, towards black on a light one.
  const bool lighter = ContrastRatio(Qt::white, background) >= ContrastRatio(Qt::black, background);
  const QColor hsl = wanted.toHsl();
  const float hue = hsl.hslHueF(), saturation = hsl.hslSaturationF();
  constexpr int Steps = 50;
  const float from = hsl.lightnessF();
  for (int step = 1; step <= Steps; ++step) {
    const float t = static_cast<float>(step) / Steps;
    // Even steps towards the end of the scale: from 0.4, step 25 gives 0.7 going lighter and 0.2
    // going darker. The first step to pass changes the colour least.
    const float lightness = lighter ? from + (1.0f - from) * t : from * (1.0f - t);
    const QColor candidate = QColor::fromHslF(hue, saturation, lightness).toRgb();
    if (ContrastRatio(candidate, background) >= least) return candidate;
  }
  // Reached only when even white or black misses `least`. The better of the two gives at least the
  // square root of 21, about 4.58, so the default of 4.5 is met inside the loop.
  return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

void MakeReadable(QTextDocument& document, const QColor& background) {
  // Found first, changed after: a change may merge the runs being walked.
  struct Change {
    int block;    // the block's own format (a list's number is drawn in it) ...
    int from, to; // ... or the text's, when from < to
    QTextCharFormat format;
  };
  std::vector<Change> changes;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (QTextCharFormat chars = block.charFormat(); MadeReadable(chars, background))
      changes.push_back({block.position(), 0, 0, chars});
    for (auto run = block.begin(); !run.atEnd(); ++run) {
      const QTextFragment fragment = run.fragment();
      if (QTextCharFormat chars = fragment.charFormat(); MadeReadable(chars, background))
        changes.push_back({block.position(), fragment.position(),
                           fragment.position() + fragment.length(), chars});
    }
  }
  // Setting formats leaves the text as it is, so the positions collected above stay right.
  QTextCursor cursor(&document);
  for (const Change& change : changes) {
    if (change.from < change.to) {
      cursor.setPosition(change.from);
      cursor.setPosition(change.to, QTextCursor::KeepAnchor);
      cursor.setCharFormat(change.format);
    } else {
      cursor.setPosition(change.block);
      cursor.setBlockCharFormat(change.format);
    }
  }
}
