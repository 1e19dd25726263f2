/*
 * Turns SVG sources into pixmaps sharp at the screen's pixel ratio. Picture looks in Qt's
 * application-wide pixmap cache first and calls Images::Render only on a miss; Render draws the
 * source onto a clear image.
 */
#include "platform/ImageList.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QtGlobal>

#include <cmath>
#include <utility>

// The pictures are compiled into a static library; registering them
// explicitly keeps them available whatever the linker keeps or drops.
static void RegisterPictureResources() {
  static const bool registered = [] {
    // Q_INIT_RESOURCE may not be used inside a namespace, hence a static function at file level.
    Q_INIT_RESOURCE(gyre_images);
    return true;
  }();
  (void)registered;
}

ImageList::ImageList(QString name, QSize size, QStringList sources)
    : name_(std::move(name)), size_(size), sources_(std::move(sources)) {}

QPixmap ImageList::Picture(int index, qreal devicePixelRatio) const {
  if (index < 0 || index >= Count()) return {};
  // Zero or less asks for the application's own ratio, or 1 when no GUI application exists.
  if (devicePixelRatio <= 0)
    devicePixelRatio = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                           ? qApp->devicePixelRatio()
                           : 1.0;

  const QString& source = sources_.at(index);
  // The key holds all that shapes the picture, so lists naming the same source at the same size
  // and ratio share one pixmap.
  const QString key = QStringLiteral("gyre-picture:%1@%2x%3*%4")
                          .arg(source)
                          .arg(size_.width())
                          .arg(size_.height())
                          .arg(devicePixelRatio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;

  pixmap = QPixmap::fromImage(Images::Render(source, size_, devicePixelRatio));
  // A failed picture is not stored, so the next call tries again.
  if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QString ImageList::PictureName(int index) const {
  if (index < 0 || index >= Count()) return {};
  QString name = QFileInfo(sources_.at(index)).completeBaseName();
  // Drops everything up to the first underscore: "03_red_ball.svg" becomes "red ball". Without an
  // underscore indexOf gives -1, and nothing is removed.
  name.remove(0, name.indexOf(QLatin1Char('_')) + 1);
  return name.replace(QLatin1Char('_'), QLatin1Char(' '));
}

namespace Images {
QImage Render(const QString& source, QSize size, qreal devicePixelRatio) {
  RegisterPictureResources();
  QSvgRenderer renderer(source);
  if (!renderer.isValid()) {
    qWarning("Picture %s cannot be read", qPrintable(source));
    return {};
  }
  const QSize pixels(qRound(size.width() * devicePixelRatio),
                     qRound(size.height() * devicePixelRatio));
  // Premultiplied alpha from a clear start: wherever the drawing leaves the
  // picture clear, whatever lies beneath shows through.
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
  }
  // Set only after drawing: set earlier, it would make the painter scale the pixel-sized target
  // rectangle a second time.
  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}
} // namespace Images
