// Colours of our own made readable on any palette: kept where they stand
// out already, else lighter or darker in their own hue; the same for the
// colours of a rich text, list numbers included; and slider ticks that can
// be seen on a dark palette.
#include "ui/support/Palettes.h"

#include "platform/Contrast.h"
#include "platform/TickedSlider.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

namespace {
const QColor Light(239, 239, 239), Dark(53, 53, 53);
const QColor Blue(0, 0, 255), Maroon(128, 0, 0), Green(0, 128, 0), Navy(0, 0, 128);
} // namespace

TEST(Contrast, RatiosAsTheGuidelinesMeasureThem) {
  EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Dark, Dark), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
  EXPECT_DOUBLE_EQ(ContrastRatio(Blue, Light), ContrastRatio(Light, Blue));
}

TEST(Contrast, AColourIsKeptWhereItIsReadableAndElseMovedInItsHue) {
  struct Case {
    QColor wanted, background;
    bool kept;
  };
  const Case cases[] = {
      {Blue, Light, true},        {Maroon, Light, true},
      {Navy, Light, true},        {Qt::black, Light, true},
      {Green, Light, false},      {Blue, Dark, false},
      {Maroon, Dark, false},      {Qt::black, Dark, false},
      {Maroon, Qt::black, false}, {Qt::yellow, Qt::white, false},
      {Qt::white, Dark, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted.name().toStdString() + " on " + c.background.name().toStdString());
    const QColor readable = ReadableOn(c.wanted, c.background);
    EXPECT_GE(ContrastRatio(readable, c.background), TextContrast);
    EXPECT_EQ(readable == c.wanted, c.kept);
    if (!c.kept && c.wanted.hslSaturation() > 0 && readable != Qt::white && readable != Qt::black) {
      EXPECT_NEAR(readable.hslHue(), c.wanted.hslHue(), 2);
    }
  }
  // Marks need less than text.
  const QColor faint = Dark.darker(140);
  EXPECT_GE(ContrastRatio(ReadableOn(faint, Dark, MarkContrast), Dark), MarkContrast);
}

TEST(Contrast, ADocumentsColoursIncludingListNumbersBecomeReadable) {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat navy;
  navy.setForeground(Navy);
  cursor.insertText(QStringLiteral("Heading"), navy);
  cursor.insertText(QStringLiteral(" plain"), QTextCharFormat());
  QTextCharFormat red;
  red.setForeground(QColor(128, 0, 0));
  cursor.insertBlock(QTextBlockFormat(), red);
  cursor.createList(QTextListFormat::ListDecimal);
  cursor.insertText(QStringLiteral("numbered"), red);

  MakeReadable(document, Dark);
  int coloured = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.charFormat().hasProperty(QTextFormat::ForegroundBrush)) {
      ++coloured;
      EXPECT_GE(ContrastRatio(block.charFormat().foreground().color(), Dark), TextContrast)
          << "list number of " << block.text().toStdString();
    }
    for (auto run = block.begin(); !run.atEnd(); ++run) {
      const QTextCharFormat chars = run.fragment().charFormat();
      if (!chars.hasProperty(QTextFormat::ForegroundBrush)) continue;
      ++coloured;
      EXPECT_GE(ContrastRatio(chars.foreground().color(), Dark), TextContrast)
          << run.fragment().text().toStdString();
    }
  }
  EXPECT_EQ(coloured, 3) << "the heading, the list item and its number";
  EXPECT_EQ(document.toPlainText(), QStringLiteral("Heading plain\nnumbered"));
}

// The ticks of a slider, on each palette, stand out from the window by at
// least what marks need: one column of them per step; the rest of the
// slider is the style's.
TEST(Contrast, SliderTicksCanBeSeenOnEveryPalette) {
  for (const auto& [name, palette] : testpalettes::All()) {
    SCOPED_TRACE(name);
    TTickedSlider slider(Qt::Horizontal);
    slider.setPalette(palette);
    slider.setRange(0, 20);
    slider.setTickInterval(2);
    slider.setTickPosition(QSlider::TicksBelow);
    slider.resize(240, 30);
    const QImage image = slider.grab().toImage();
    const QColor window = palette.color(QPalette::Window);
    int columns = 0;
    bool inTick = false;
    for (int x = 0; x < image.width(); ++x) {
      bool seen = false;
      for (int y = image.height() - 3; y < image.height(); ++y)
        seen = seen || ContrastRatio(image.pixelColor(x, y), window) >= MarkContrast;
      if (seen && !inTick) ++columns;
      inTick = seen;
    }
    EXPECT_EQ(columns, 11);
    // The groove and the handle are drawn as the style draws them (on an
    // all-black palette the style's own outline is black too).
    if (name == "high contrast") continue;
    int drawn = 0;
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height() - 6; ++y)
        drawn += image.pixelColor(x, y) != window;
    EXPECT_GT(drawn, image.width()) << "no groove or handle";
  }
}
