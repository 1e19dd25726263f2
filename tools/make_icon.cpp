// make_icon SVG OUT.ico: draws an SVG picture at the usual icon sizes and
// writes them together as one Windows icon file.
//
// Qt's "ico" writer stores one image per file, so each size is written on
// its own and the single-image files are joined: an icon file is a 6-byte
// header, one 16-byte directory entry per image, then the images' data.
#include "platform/ImageList.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {
constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;

struct IconImage {
  QByteArray entry; // the directory entry, offset still to be set
  QByteArray data;
};

bool WriteSingle(const QImage& image, IconImage& out) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "ico");
  if (!writer.write(image)) {
    std::fprintf(stderr, "make_icon: %s\n", qPrintable(writer.errorString()));
    return false;
  }
  const QByteArray file = buffer.data();
  if (file.size() < kHeaderSize + kEntrySize) return false;
  out.entry = file.mid(kHeaderSize, kEntrySize);
  const auto* entry = reinterpret_cast<const uchar*>(out.entry.constData());
  const quint32 length = qFromLittleEndian<quint32>(entry + 8);
  const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
  if (offset + length > static_cast<quint32>(file.size())) return false;
  out.data = file.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
  return true;
}

QByteArray Join(const std::vector<IconImage>& images) {
  QByteArray file(kHeaderSize, '\0');
  auto* header = reinterpret_cast<uchar*>(file.data());
  qToLittleEndian<quint16>(0, header);
  qToLittleEndian<quint16>(1, header + 2); // 1: icon
  qToLittleEndian<quint16>(static_cast<quint16>(images.size()), header + 4);
  quint32 offset = kHeaderSize + kEntrySize * static_cast<quint32>(images.size());
  for (const IconImage& image : images) {
    QByteArray entry = image.entry;
    qToLittleEndian<quint32>(offset, reinterpret_cast<uchar*>(entry.data()) + 12);
    file += entry;
    offset += static_cast<quint32>(image.data.size());
  }
  for (const IconImage& image : images)
    file += image.data;
  return file;
}
} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon SVG OUT.ico\n");
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  std::vector<IconImage> images;
  for (int size : {16, 24, 32, 48}) {
    const QImage picture = Images::Render(source, QSize(size, size));
    IconImage image;
    if (picture.isNull() || !WriteSingle(picture, image)) {
      std::fprintf(stderr, "make_icon: cannot draw %s at %d pixels\n", argv[1], size);
      return 1;
    }
    images.push_back(image);
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly) || out.write(Join(images)) < 0) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
