// The program's picture lists, glyphs and icon, all drawn from the SVGs
// compiled into the resources under ":/images/".
#include "platform/ImageList.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>

namespace {
QString Source(const char* name) {
  return QStringLiteral(":/images/%1.svg").arg(QLatin1String(name));
}

QStringList Sources(std::initializer_list<const char*> names) {
  QStringList sources;
  for (const char* name : names)
    sources << Source(name);
  return sources;
}

const QSize kPieceSize(IconSize, IconSize);

QString GlyphSource(Images::Glyph glyph) {
  using Images::Glyph;
  switch (glyph) {
  case Glyph::Check: return Source("glyph_check");
  case Glyph::Cross: return Source("glyph_cross");
  case Glyph::Question: return Source("glyph_question");
  case Glyph::Book: return Source("glyph_book");
  case Glyph::Globe: return Source("glyph_globe");
  case Glyph::Letter: return Source("glyph_letter");
  case Glyph::PointingHand: return Source("glyph_pointing_hand");
  }
  return {};
}

// The disabled form of a glyph: its own shape in grey, lightened towards
// white so that it reads as "not available" on a button face.
QImage Greyed(QImage image) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(line[x]);
      const int light = 128 + grey / 2;
      line[x] = qRgba(light, light, light, qAlpha(line[x]));
    }
  }
  return image;
}

// Draws a glyph's SVG afresh for every size and pixel ratio asked for, so a
// button glyph is crisp at 16 pixels and at 32 alike.
class GlyphEngine : public QIconEngine {
public:
  explicit GlyphEngine(QString source) : source_(std::move(source)) {}

  QIconEngine* clone() const override { return new GlyphEngine(source_); }
  QString key() const override { return QStringLiteral("gyre-glyph"); }
  bool isNull() override { return source_.isEmpty(); }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // QIcon asks for the size in device pixels already multiplied by the
  // scale; the scale only marks the result.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    // Buttons ask for their glyph at every repaint: draw each form once.
    const bool greyed = mode == QIcon::Disabled;
    const QString key = QStringLiteral("gyre-glyph:%1@%2x%3*%4%5")
                            .arg(source_)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(scale)
                            .arg(greyed ? QStringLiteral("-grey") : QString());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    const QImage image = Images::Render(source_, size);
    pixmap = QPixmap::fromImage(greyed ? Greyed(image) : image);
    pixmap.setDevicePixelRatio(scale);
    if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
    return pixmap;
  }

  // The sizes a window manager or a style may want; any other is drawn too.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
  }

private:
  QString source_;
};
} // namespace

namespace Images {
const ImageList& IShapes() {
  static const ImageList list(
      QStringLiteral("IShapes"), kPieceSize,
      Sources({"shape_sphere", "shape_star", "shape_cube", "shape_pyramid", "shape_gem",
               "shape_ring", "shape_top_marker", "shape_bottom_marker"}));
  return list;
}

const ImageList& IMisc() {
  static const ImageList list(
      QStringLiteral("IMisc"), kPieceSize,
      Sources({"misc_apple", "misc_bell", "misc_cup", "misc_key", "misc_umbrella", "misc_clock",
               "misc_pencil", "misc_top_marker", "misc_bottom_marker"}));
  return list;
}

const ImageList& IDisney() {
  static const ImageList list(
      QStringLiteral("IDisney"), kPieceSize,
      Sources({"face_ladybug", "face_sun", "face_robot", "face_frog", "face_ghost", "face_cat",
               "face_top_marker", "face_bottom_marker"}));
  return list;
}

const ImageList& Btns() {
  static const ImageList list(QStringLiteral("Btns"), QSize(19, 19),
                              Sources({"button_rest", "button_left", "button_right"}));
  return list;
}

const ImageList& IL() {
  static const ImageList list(QStringLiteral("IL"), kPieceSize,
                              Sources({"message_basket", "message_question", "message_info",
                                       "message_idea", "message_gift"}));
  return list;
}

QIcon GlyphIcon(Glyph glyph) { return QIcon(new GlyphEngine(GlyphSource(glyph))); }

QPixmap GlyphPicture(Glyph glyph, int size) { return GlyphIcon(glyph).pixmap(QSize(size, size)); }

QIcon AppIcon() { return QIcon(new GlyphEngine(Source("app_icon"))); }

QPixmap AppIconPicture(int size) { return AppIcon().pixmap(QSize(size, size)); }
} // namespace Images
