// make_theme_icons SVG NAME OUTDIR SIZE...: draws an SVG picture as square
// PNGs for an icon theme, one per size, at OUTDIR/<size>x<size>/apps/NAME.png
// (the folder layout of the freedesktop icon themes, so OUTDIR can be
// installed as it is under share/icons/hicolor).
//
// Each size is drawn from the vector source rather than scaled from one
// large picture, so the small sizes stay crisp.
#include "platform/ImageList.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: make_theme_icons SVG NAME OUTDIR SIZE...\n");
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  const QString outDir = QString::fromLocal8Bit(argv[3]);
  for (int i = 4; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0) {
      std::fprintf(stderr, "make_theme_icons: not a size: %s\n", argv[i]);
      return 2;
    }
    const QImage picture = Images::Render(source, QSize(size, size));
    if (picture.isNull()) {
      std::fprintf(stderr, "make_theme_icons: cannot draw %s at %d pixels\n", argv[1], size);
      return 1;
    }
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
    const QString file = QStringLiteral("%1/%2.png").arg(folder, name);
    if (!QDir().mkpath(folder) || !picture.save(file, "PNG")) {
      std::fprintf(stderr, "make_theme_icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
