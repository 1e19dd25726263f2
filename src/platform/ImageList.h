#pragma once
// Image lists: named lists of pictures of one size, rendered from our SVG
// sources at the screen's device pixel ratio. The alpha channel is the
// mask: where it is clear, what lies beneath shows through.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class ImageList {
public:
  ImageList(QString name, QSize size, QStringList sources);

  const QString& Name() const { return name_; }
  int Count() const { return static_cast<int>(sources_.size()); }
  // Logical size of every picture, in device-independent pixels.
  QSize Size() const { return size_; }
  int Width() const { return size_.width(); }
  int Height() const { return size_.height(); }
  // The picture at a 0-based index, rendered for the given device pixel
  // ratio (the application's when 0); a null pixmap outside the list.
  QPixmap Picture(int index, qreal devicePixelRatio = 0) const;
  // What the picture at a 0-based index shows, in words, for a screen
  // reader: its source's name without the list's prefix ("shape_star"
  // gives "star", "misc_top_marker" "top marker"); empty outside the list.
  QString PictureName(int index) const;

private:
  QString name_;
  QSize size_;
  QStringList sources_;
};

// Side of the pictures the board and the dialogs show: pieces, message
// icons, the program's icon and the help window's link pictures.
inline constexpr int IconSize = 32;

// The program's lists and glyphs.
namespace Images {
const ImageList& IShapes(); // 8 pictures, 32 x 32: abstract objects
const ImageList& IMisc();   // 9 pictures, 32 x 32: everyday things (6 is never shown)
const ImageList& IDisney(); // 8 pictures, 32 x 32: cartoon faces
const ImageList& Btns(); // 3 pictures, 19 x 19: centre button at rest, pressed left, pressed right
const ImageList& IL();   // 5 pictures, 32 x 32: message icons by dialog kind

enum class Glyph { Check, Cross, Question, Book, Globe, Letter, PointingHand };
// A button glyph with its grey disabled form.
QIcon GlyphIcon(Glyph glyph);
// The 32 x 32 picture of a glyph (the help window's link pictures).
QPixmap GlyphPicture(Glyph glyph, int size = IconSize);

// The program's icon: four coloured squares around turning arrows.
QIcon AppIcon();
QPixmap AppIconPicture(int size = IconSize);

// The SVG at source drawn into a clear image of the given logical size, with
// that device pixel ratio; a null image when the source cannot be read.
// Usable without a GUI application object (the build tools use it).
QImage Render(const QString& source, QSize size, qreal devicePixelRatio = 1);
} // namespace Images
