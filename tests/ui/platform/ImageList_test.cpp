// The picture lists, glyphs and icons: counts, sizes, masks, and pieces that
// stay distinguishable in colour, in grey and to red-green colour-blind eyes.
#include "platform/ImageList.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

namespace {

// Checks picture lists, glyphs and icons by drawing them and measuring the pixels. One table of
// lists drives the tests of names, sizes, transparency and bad indexes. To tell pieces apart, two
// pictures are laid over the same opaque grey, each pixel pair goes through a model of a viewer's
// eyes, and the share of clearly different pixels is taken. That measure is tested in its turn on
// two drawn balls. Pixmaps need a running QGuiApplication.
struct ListCase {
  const char* name;
  // Holds the accessor, not its result, so a list is first asked for inside a test and not while
  // constants are initialised before main.
  std::function<const ImageList&()> list;
  int count;
  int side;
};

// The order counts: the piece comparison takes entries 0 to 2 by index. An entry left out while
// the size stays 5 would hold an empty function, which throws when called.
const std::array<ListCase, 5> kLists = {{
    {"IShapes", Images::IShapes, 8, 32},
    {"IMisc", Images::IMisc, 9, 32},
    {"IDisney", Images::IDisney, 8, 32},
    {"Btns", Images::Btns, 3, 19},
    {"IL", Images::IL, 5, 32},
}};

const QColor kButtonFace(0xef, 0xef, 0xef);

// Soft edge pixels count only when more than half opaque; an alpha of exactly 128 does not.
int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 128) ++count;
  return count;
}

void ExpectClearCorners(const QImage& image, const QString& what) {
  const int right = image.width() - 1, bottom = image.height() - 1;
  for (QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
    EXPECT_EQ(qAlpha(image.pixel(corner)), 0)
        << qPrintable(what) << " at " << corner.x() << "," << corner.y();
}

// A picture as it is seen on the board: laid over the button-face grey.
QImage OnButtonFace(const QPixmap& picture) {
  // RGB32 has no alpha, so what is compared later is the blended colour and never a hidden one
  // under a transparent pixel.
  QImage image(picture.size(), QImage::Format_RGB32);
  image.fill(kButtonFace);
  QPainter painter(&image);
  QPixmap physical = picture;
  // The image is sized in physical pixels. With a ratio of 2 kept, a 64-pixel picture would be
  // painted 32 wide and leave three quarters of the image bare.
  physical.setDevicePixelRatio(1);
  painter.drawPixmap(0, 0, physical);
  return image;
}

// How a viewer sees a colour: as it is, in grey only, or without the red or
// the green receptors (linear approximations of protanopia and deuteranopia).
using Vision = std::function<std::array<double, 3>(QRgb)>;

// The nine numbers are three rows, each giving one output channel. Through the protanope matrix
// pure red (255, 0, 0) becomes about (38.8, 29.3, -1.0); results are not clamped, as only
// differences between them are used.
Vision Matrix(std::array<double, 9> m) {
  return [m](QRgb c) {
    const double r = qRed(c), g = qGreen(c), b = qBlue(c);
    return std::array<double, 3>{m[0] * r + m[1] * g + m[2] * b, m[3] * r + m[4] * g + m[5] * b,
                                 m[6] * r + m[7] * g + m[8] * b};
  };
}

struct VisionCase {
  const char* name;
  Vision see;
};

// The comparison test picks entries 0 and 3 by index, so keep the order.
const std::array<VisionCase, 4> kVisions = {{
    {"colour",
     [](QRgb c) {
       // The factor 1.0 makes doubles of the ints, since braces refuse the narrowing conversion.
       return std::array<double, 3>{1.0 * qRed(c), 1.0 * qGreen(c), 1.0 * qBlue(c)};
     }},
    {"grey",
     [](QRgb c) {
       const double g = qGray(c);
       return std::array<double, 3>{g, g, g};
     }},
    {"protanope", Matrix({0.152, 1.053, -0.205, 0.115, 0.786, 0.099, -0.004, -0.048, 1.052})},
    {"deuteranope", Matrix({0.367, 0.861, -0.228, 0.280, 0.673, 0.047, -0.012, 0.043, 0.969})},
}};

// Share of the pixels that a viewer sees clearly differently in two pictures.
double DifferingShare(const QImage& a, const QImage& b, const Vision& see) {
  // Both pictures must have the same size: the loops run over a's and read b at the same place.
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const auto ca = see(a.pixel(x, y)), cb = see(b.pixel(x, y));
      double largest = 0;
      for (int i = 0; i < 3; ++i)
        largest = std::max(largest, std::abs(ca[i] - cb[i]));
      // One channel is enough, but it must differ by more than 48: 200 against 150 counts, 200
      // against 152 does not.
      if (largest > 48) ++differing;
    }
  // The share is of the whole square, background included, so small shapes score low even when
  // their colours differ.
  return static_cast<double>(differing) / (a.width() * a.height());
}

} // namespace

TEST(ImageList, EveryListHasItsNameCountAndSize) {
  for (const ListCase& c : kLists) {
    const ImageList& list = c.list();
    EXPECT_EQ(list.Name(), QString::fromLatin1(c.name));
    EXPECT_EQ(list.Count(), c.count) << c.name;
    EXPECT_EQ(list.Size(), QSize(c.side, c.side)) << c.name;
    EXPECT_EQ(list.Width(), c.side) << c.name;
    EXPECT_EQ(list.Height(), c.side) << c.name;
  }
}

TEST(ImageList, EveryPictureIsDrawnWithAClearBackgroundAtEachPixelRatio) {
  for (const ListCase& c : kLists) {
    const ImageList& list = c.list();
    for (int i = 0; i < list.Count(); ++i)
      for (qreal ratio : {1.0, 2.0}) {
        const QString what = QStringLiteral("%1 %2 at %3x").arg(c.name).arg(i).arg(ratio);
        const QPixmap picture = list.Picture(i, ratio);
        ASSERT_FALSE(picture.isNull()) << qPrintable(what);
        EXPECT_EQ(picture.devicePixelRatio(), ratio) << qPrintable(what);
        // Size is in physical pixels: a 32-pixel picture at ratio 2 is 64 by 64, while its
        // device-independent size stays 32 by 32.
        EXPECT_EQ(picture.size(), list.Size() * ratio) << qPrintable(what);
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(list.Size())) << qPrintable(what);
        ASSERT_TRUE(picture.hasAlphaChannel()) << qPrintable(what);
        // The image keeps the physical pixels, so the eighth asked for below is 128 of 1024 at 32
        // by 32, and 45 of 361 at 19 by 19.
        const QImage image = picture.toImage();
        ExpectClearCorners(image, what);
        // Not a speck: a piece, marker or icon covers a fair part of its square.
        EXPECT_GT(OpaquePixels(image), image.width() * image.height() / 8) << qPrintable(what);
      }
  }
}

TEST(ImageList, DefaultPixelRatioIsTheApplications) {
  const QPixmap picture = Images::IShapes().Picture(0);
  EXPECT_EQ(picture.devicePixelRatio(), qGuiApp->devicePixelRatio());
}

TEST(ImageList, IndexOutsideTheListGivesNoPicture) {
  for (const ListCase& c : kLists) {
    // Both edges are tried: one before the first picture and, below, the count itself, one past
    // the last.
    EXPECT_TRUE(c.list().Picture(-1).isNull()) << c.name;
    EXPECT_TRUE(c.list().Picture(c.count).isNull()) << c.name;
  }
}

TEST(ImageList, UnreadableSourceGivesNoPicture) {
  QTemporaryDir dir;
  const QString broken = dir.filePath(QStringLiteral("broken.svg"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<svg this is not");
  // Closing writes the buffered bytes out before the list can read the file.
  file.close();
  const ImageList list(QStringLiteral("Broken"), QSize(32, 32),
                       {dir.filePath(QStringLiteral("absent.svg")), broken});
  EXPECT_TRUE(list.Picture(0).isNull());
  EXPECT_TRUE(list.Picture(1).isNull());
}

// Every picture a set shows on the board (pieces 0..5 and the two markers)
// must differ clearly from every other one for every kind of viewer.
TEST(ImageList, PiecesOfASetAreToldApartInColourGreyAndByColourBlindViewers) {
  for (const ListCase& c : {kLists[0], kLists[1], kLists[2]}) {
    const ImageList& list = c.list();
    // The markers are counted from the end because the sets differ in length: with 9 pictures they
    // are 7 and 8, and picture 6 is not compared.
    std::vector<int> shown = {0, 1, 2, 3, 4, 5, list.Count() - 2, list.Count() - 1};
    std::vector<QImage> seen;
    for (int i : shown)
      seen.push_back(OnButtonFace(list.Picture(i, 1)));
    // Each pair is compared once, 28 pairs for each viewer. At 32 by 32 a pair passes from 123
    // differing pixels of 1024.
    for (const VisionCase& vision : kVisions)
      for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b)
          EXPECT_GT(DifferingShare(seen[a], seen[b], vision.see), 0.12)
              << c.name << " " << shown[a] << " and " << shown[b] << " look alike in "
              << vision.name;
  }
}

// The comparison itself: a red ball and an olive one of the same brightness
// differ plainly in colour, but not to a red-green colour-blind viewer.
TEST(ImageList, ComparisonCatchesPiecesTellableOnlyByRedAndGreen) {
  QTemporaryDir dir;
  QStringList sources;
  // Both colours have a qGray of 100. Adding 1 to the pointer drops the "#", so the first file is
  // d03020.svg.
  for (const char* fill : {"#d03020", "#786e1e"}) {
    const QString path = dir.filePath(QStringLiteral("%1.svg").arg(QLatin1String(fill + 1)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 32'>"
                              "<circle cx='16' cy='16' r='14' fill='%1'/></svg>")
                   .arg(QLatin1String(fill))
                   .toUtf8());
    sources << path;
  }
  const ImageList twins(QStringLiteral("Twins"), QSize(32, 32), sources);
  const QImage red = OnButtonFace(twins.Picture(0, 1)), olive = OnButtonFace(twins.Picture(1, 1));
  // The circle covers about 0.6 of the square, and red differs by 88 (208 against 120), so nearly
  // the whole ball counts.
  EXPECT_GT(DifferingShare(red, olive, kVisions[0].see), 0.5);
  // For the deuteranope the largest channel difference is about 22 (110 against 132), under the 48
  // a pixel needs.
  EXPECT_LT(DifferingShare(red, olive, kVisions[3].see), 0.12);
}

TEST(Glyphs, EveryGlyphHasAColouredAndALighterGreyDisabledForm) {
  using Images::Glyph;
  for (Glyph glyph : {Glyph::Check, Glyph::Cross, Glyph::Question, Glyph::Book, Glyph::Globe,
                      Glyph::Letter, Glyph::PointingHand}) {
    const int index = static_cast<int>(glyph);
    const QIcon icon = Images::GlyphIcon(glyph);
    for (int side : {16, 20, 32}) {
      const QImage normal = icon.pixmap(QSize(side, side), 1.0, QIcon::Normal).toImage();
      const QImage disabled = icon.pixmap(QSize(side, side), 1.0, QIcon::Disabled).toImage();
      // The loop below reads both images at the same coordinates, so a wrong size must end the
      // test here.
      ASSERT_EQ(normal.size(), QSize(side, side)) << index;
      ASSERT_EQ(disabled.size(), QSize(side, side)) << index;
      ExpectClearCorners(normal, QStringLiteral("glyph %1").arg(index));
      EXPECT_GT(OpaquePixels(normal), side * side / 8) << index;

      bool coloured = false, allGrey = true;
      double normalLight = 0, disabledLight = 0;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          const QRgb n = normal.pixel(x, y), d = disabled.pixel(x, y);
          EXPECT_EQ(qAlpha(n), qAlpha(d)) << "the disabled form keeps the shape " << index;
          // Thin edge pixels carry too little colour to judge. The shape check above comes first
          // and so covers them too.
          if (qAlpha(n) < 200) continue;
          coloured |= std::abs(qRed(n) - qGreen(n)) > 40 || std::abs(qGreen(n) - qBlue(n)) > 40;
          allGrey &= qRed(d) == qGreen(d) && qGreen(d) == qBlue(d);
          // Both sums run over the same pixels, so comparing them compares the average brightness.
          normalLight += qGray(n);
          disabledLight += qGray(d);
        }
      EXPECT_TRUE(coloured) << "glyph " << index << " at " << side;
      EXPECT_TRUE(allGrey) << "disabled glyph " << index << " at " << side;
      EXPECT_GT(disabledLight, normalLight) << "disabled glyph " << index << " is lighter";
    }
    EXPECT_EQ(Images::GlyphPicture(glyph).size(), QSize(32, 32));
  }
}

TEST(Glyphs, IconsAreDrawnSharpForHighDensityScreens) {
  const QPixmap dense = Images::GlyphIcon(Images::Glyph::Check).pixmap(QSize(16, 16), 2.0);
  EXPECT_EQ(dense.size(), QSize(32, 32));
  EXPECT_EQ(dense.devicePixelRatio(), 2.0);
  const QPixmap app = Images::AppIcon().pixmap(QSize(32, 32), 2.0);
  EXPECT_EQ(app.size(), QSize(64, 64));
}

TEST(AppIcon, IsAFullPictureWithClearCorners) {
  const QImage icon = Images::AppIconPicture(32).toImage();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  ExpectClearCorners(icon, QStringLiteral("app icon"));
  EXPECT_GT(OpaquePixels(icon), 32 * 32 / 2);
  EXPECT_FALSE(Images::AppIcon().isNull());
}

// The build writes the open book as a multi-size icon file for the help mode.
TEST(BookIcon, IsWrittenWithSeveralSizesThatReadBack) {
  const QString path = QStringLiteral(GYRE_SHARE_DIR "/book.ico");
  ASSERT_TRUE(QFileInfo::exists(path)) << "build the gyre_icon target";
  QImageReader reader(path);
  ASSERT_TRUE(reader.canRead());
  std::set<int> sides;
  // The reader starts at the first image, so it is read before any jump; the loop ends when there
  // is no next one.
  do {
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
    EXPECT_EQ(image.width(), image.height());
    EXPECT_GT(OpaquePixels(image), image.width() * image.height() / 4);
    ExpectClearCorners(image, QStringLiteral("book.ico %1").arg(image.width()));
    sides.insert(image.width());
  } while (reader.jumpToNextImage());
  // Other sizes may be there as well; only 16 and 32 are required.
  EXPECT_TRUE(sides.count(16) && sides.count(32)) << sides.size() << " sizes";

  const QIcon icon(path);
  EXPECT_EQ(icon.pixmap(QSize(32, 32), 1.0).size(), QSize(32, 32));
}
