#include "platform/RtfReader.h"

#include "platform/Contrast.h"

#include "text/Errors.h"
#include "text/Strings.h"
#include "text/WholeNumber.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Limits that keep hostile input finite and the layout sane.
constexpr int kMaxGroupDepth = 1000; // deeper groups are read as part of their parent
constexpr int kMaxWordLength = 32;   // no control word is longer
constexpr long long kMaxParameter = 2147483647;
constexpr int kMaxTabStops = 64;
constexpr std::size_t kMaxFonts = 1024;
constexpr std::size_t kMaxColours = 1024;
constexpr std::size_t kMaxCodePages = 16;
constexpr int kMaxTwips = 31680;     // 22 inches, more than any page
constexpr int kMinHalfPoints = 4;    // 2 pt: Qt scales super- and subscripts to 2/3 in whole points
constexpr int kMaxHalfPoints = 3276; // 1638 pt, the largest size RTF allows
constexpr int kMaxUnicodeSkip = 255;

constexpr int kWesternCodePage = 1252;
constexpr int kUtf8CodePage = 65001;
constexpr int kSymbolCodePage = -2; // fonts of the symbol character set
constexpr int kDefaultTabTwips = 720;
constexpr double kTwipsPerInch = 1440.0;

// windows-1252 needs no codec library: it is Latin-1 apart from 0x80..0x9F.
QString DecodeWindows1252(QByteArrayView bytes) {
  static constexpr std::array<char16_t, 32> kHigh = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  QString text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text += (byte >= 0x80 && byte < 0xA0) ? QChar(kHigh[byte - 0x80]) : QChar(byte);
  }
  return text;
}

// The other code pages come from Qt's codecs (ICU on Debian); one stateful
// decoder per code page, so that a double-byte character written as two
// escapes comes out whole. A code page Qt cannot decode is read as 1252.
class CodePages {
public:
  QString Decode(int codePage, QByteArrayView bytes) {
    if (codePage == kWesternCodePage) return DecodeWindows1252(bytes);
    // Word processors write their bullets as 0xB7 in a symbol font, where
    // it is the bullet, not the middle dot.
    if (codePage == kSymbolCodePage)
      return DecodeWindows1252(bytes).replace(QChar(0x00B7), QChar(0x2022));
    auto found = decoders_.find(codePage);
    if (found == decoders_.end()) {
      if (decoders_.size() >= kMaxCodePages) return DecodeWindows1252(bytes);
      found = decoders_.emplace(codePage, MakeDecoder(codePage)).first;
    }
    if (!found->second.isValid()) return DecodeWindows1252(bytes);
    return found->second.decode(bytes);
  }

private:
  static QStringDecoder MakeDecoder(int codePage) {
    if (codePage == kUtf8CodePage) return QStringDecoder(QStringConverter::Utf8);
    const QByteArray name = "windows-" + QByteArray::number(codePage);
    return QStringDecoder(name.constData());
  }

  std::map<int, QStringDecoder> decoders_;
};

// The code page a font's character set implies; 0 when it is the document's.
int CodePageOfCharset(int charset) {
  switch (charset) {
  case 2: return kSymbolCodePage;
  case 77: return 10000;
  case 128: return 932;
  case 129: return 949;
  case 134: return 936;
  case 136: return 950;
  case 161: return 1253;
  case 162: return 1254;
  case 163: return 1258;
  case 177: return 1255;
  case 178: return 1256;
  case 186: return 1257;
  case 204: return 1251;
  case 222: return 874;
  case 238: return 1250;
  case 254: return 437;
  case 255: return 850;
  default: return 0;
  }
}

enum class Destination { Text, Skip, FontTable, ColourTable };

struct CharState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool hidden = false;
  int script = 0;     // 1 superscript, -1 subscript
  int halfPoints = 0; // 0: the size of the document's default font
  int colour = 0;     // index into the colour table
  int font = -1;      // -1: the document's default font
  bool operator==(const CharState&) const = default;
};

struct ParaState {
  Qt::Alignment alignment = Qt::AlignLeft;
  // Indents and spacing in twips, as written.
  int left = 0;
  int right = 0;
  int firstLine = 0;
  int before = 0;
  int after = 0;
  std::vector<QTextOption::Tab> tabs; // positions in twips
  QTextOption::TabType nextTabType = QTextOption::LeftTab;
  QChar nextTabDelimiter;
};

// RTF scopes all formatting by groups: a group starts with a copy of its
// parent's state and the parent's state returns when it closes.
struct GroupState {
  Destination destination = Destination::Text;
  CharState chars;
  ParaState para;
  int unicodeSkip = 1;
};

struct FontInfo {
  int charset = 1; // 1: the document's default character set
  int codePage = 0;
};

int ClampTwips(int twips, int lowest = 0) { return std::clamp(twips, lowest, kMaxTwips); }

// Logical pixels per twip, as Qt converts font points on this screen.
double PixelsPerTwip() {
  double dpi = 96.0;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
      QGuiApplication::primaryScreen())
    dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  return dpi / kTwipsPerInch;
}

// Writes the text into the document in runs of equal formatting; 8-bit text
// waits in its code page until a run ends, so that it is decoded as a whole.
class DocumentWriter {
public:
  DocumentWriter(QTextDocument& document, const std::vector<QColor>& colours)
      : cursor_(&document), colours_(colours), pixelsPerTwip_(PixelsPerTwip()) {}

  void AddBytes(const CharState& chars, int codePage, char byte) {
    SwitchTo(chars);
    if (!bytes_.isEmpty() && codePage != bytesCodePage_) FlushBytes();
    bytes_ += byte;
    bytesCodePage_ = codePage;
  }

  void AddText(const CharState& chars, QStringView text) {
    SwitchTo(chars);
    FlushBytes();
    run_ += text;
  }

  void EndParagraph(const CharState& chars, const ParaState& para) {
    FlushRun();
    const QTextCharFormat markFormat = CharFormat(chars);
    // An empty paragraph is as high as the font of its paragraph mark.
    if (cursor_.block().length() == 1) cursor_.setBlockCharFormat(markFormat);
    lastClosed_ = BlockFormat(para);
    cursor_.setBlockFormat(lastClosed_);
    cursor_.insertBlock(lastClosed_, markFormat);
    closedAny_ = true;
  }

  // A document's last paragraph mark closes its last paragraph and opens
  // no new one, so the empty block it left behind goes again.
  void Finish(const ParaState& para) {
    FlushRun();
    if (closedAny_ && cursor_.block().length() == 1) {
      cursor_.deletePreviousChar();
      cursor_.setBlockFormat(lastClosed_);
    } else {
      cursor_.setBlockFormat(BlockFormat(para));
    }
  }

  double PixelsFromTwips(int twips) const { return twips * pixelsPerTwip_; }

private:
  void SwitchTo(const CharState& chars) {
    if (chars == runChars_) return;
    FlushRun();
    runChars_ = chars;
  }

  void FlushBytes() {
    if (bytes_.isEmpty()) return;
    run_ += codePages_.Decode(bytesCodePage_, bytes_);
    bytes_.clear();
  }

  void FlushRun() {
    FlushBytes();
    if (run_.isEmpty()) return;
    cursor_.insertText(run_, CharFormat(runChars_));
    run_.clear();
  }

  QTextCharFormat CharFormat(const CharState& chars) const {
    QTextCharFormat format;
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    format.setFontStrikeOut(chars.strike);
    if (chars.script > 0) format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (chars.script < 0) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (chars.halfPoints > 0) {
      format.setFontPointSize(chars.halfPoints / 2.0);
    } else if (chars.script != 0) {
      // Qt shrinks a raised or lowered run from its whole point size; a base
      // font given in pixels has none, so the run gets an explicit one.
      const qreal base = cursor_.document()->defaultFont().pointSizeF();
      format.setFontPointSize(base > 0 ? base : 12.0);
    }
    // An entry without components is "auto": the view's own text colour.
    if (chars.colour >= 0 && static_cast<std::size_t>(chars.colour) < colours_.size() &&
        colours_[chars.colour].isValid())
      format.setForeground(colours_[chars.colour]);
    return format;
  }

  QTextBlockFormat BlockFormat(const ParaState& para) const {
    QTextBlockFormat format;
    // A hanging indent may reach back to the margin, not beyond it.
    const int firstLine = std::max(para.firstLine, -para.left);
    format.setAlignment(para.alignment);
    format.setLeftMargin(PixelsFromTwips(para.left));
    format.setRightMargin(PixelsFromTwips(para.right));
    format.setTextIndent(PixelsFromTwips(firstLine));
    format.setTopMargin(PixelsFromTwips(para.before));
    format.setBottomMargin(PixelsFromTwips(para.after));

    // RTF measures tab stops from the margin, Qt from where the line
    // starts; they agree on the first line, where tabs are written. A
    // hanging indent is a tab stop of its own, as word processors show it.
    const int lineStart = para.left + firstLine;
    std::vector<QTextOption::Tab> stops = para.tabs;
    if (firstLine < 0 && std::none_of(stops.begin(), stops.end(), [&](const auto& tab) {
          return static_cast<int>(tab.position) == para.left;
        }))
      stops.push_back(QTextOption::Tab(para.left, QTextOption::LeftTab));
    QList<QTextOption::Tab> tabs;
    for (const QTextOption::Tab& tab : stops) {
      const int position = static_cast<int>(tab.position) - lineStart;
      if (position > 0)
        tabs.append(QTextOption::Tab(PixelsFromTwips(position), tab.type, tab.delimiter));
    }
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const auto& a, const auto& b) { return a.position < b.position; });
    if (!tabs.isEmpty()) format.setTabPositions(tabs);
    return format;
  }

  QTextCursor cursor_;
  const std::vector<QColor>& colours_;
  const double pixelsPerTwip_;
  CodePages codePages_;
  CharState runChars_;
  QString run_;
  QByteArray bytes_;
  int bytesCodePage_ = kWesternCodePage;
  bool closedAny_ = false;
  QTextBlockFormat lastClosed_;
};

// The control words the reader acts on.
enum class Word {
  // text
  Par,
  Char,
  Unicode,
  UnicodeSkip,
  Bin,
  // character formatting
  Plain,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  Strike,
  Super,
  Sub,
  NoSuperSub,
  Hidden,
  FontSize,
  Colour,
  Font,
  // paragraph formatting
  Pard,
  Left,
  Centre,
  Right,
  Justify,
  LeftIndent,
  RightIndent,
  FirstIndent,
  SpaceBefore,
  SpaceAfter,
  TabStop,
  BarTab,
  TabRight,
  TabCentre,
  TabDecimal,
  // document
  Ansi,
  Mac,
  Pc,
  Pca,
  AnsiCodePage,
  DefaultFont,
  DefaultTab,
  // tables
  FontTable,
  ColourTable,
  Charset,
  FontCodePage,
  Red,
  Green,
  Blue,
  // destinations whose text is not shown
  SkipDestination,
};

struct WordInfo {
  Word word;
  char16_t character = 0; // for Word::Char
};

const std::unordered_map<std::string_view, WordInfo>& Words() {
  static const std::unordered_map<std::string_view, WordInfo> words = [] {
    std::unordered_map<std::string_view, WordInfo> table = {
        {"par", {Word::Par}},
        {"sect", {Word::Par}},
        {"page", {Word::Par}},
        {"row", {Word::Par}},
        {"nestrow", {Word::Par}},
        {"line", {Word::Char, 0x2028}},
        {"tab", {Word::Char, u'\t'}},
        {"cell", {Word::Char, u'\t'}},
        {"nestcell", {Word::Char, u'\t'}},
        {"emdash", {Word::Char, 0x2014}},
        {"endash", {Word::Char, 0x2013}},
        {"emspace", {Word::Char, 0x2003}},
        {"enspace", {Word::Char, 0x2002}},
        {"qmspace", {Word::Char, 0x2005}},
        {"bullet", {Word::Char, 0x2022}},
        {"lquote", {Word::Char, 0x2018}},
        {"rquote", {Word::Char, 0x2019}},
        {"ldblquote", {Word::Char, 0x201C}},
        {"rdblquote", {Word::Char, 0x201D}},
        {"zwj", {Word::Char, 0x200D}},
        {"zwnj", {Word::Char, 0x200C}},
        {"zwbo", {Word::Char, 0x200B}},
        {"ltrmark", {Word::Char, 0x200E}},
        {"rtlmark", {Word::Char, 0x200F}},
        {"u", {Word::Unicode}},
        {"uc", {Word::UnicodeSkip}},
        {"bin", {Word::Bin}},
        {"plain", {Word::Plain}},
        {"b", {Word::Bold}},
        {"i", {Word::Italic}},
        {"ulnone", {Word::UnderlineNone}},
        {"strike", {Word::Strike}},
        {"striked", {Word::Strike}},
        {"super", {Word::Super}},
        {"sub", {Word::Sub}},
        {"nosupersub", {Word::NoSuperSub}},
        {"v", {Word::Hidden}},
        {"fs", {Word::FontSize}},
        {"cf", {Word::Colour}},
        {"f", {Word::Font}},
        {"pard", {Word::Pard}},
        {"ql", {Word::Left}},
        {"qc", {Word::Centre}},
        {"qr", {Word::Right}},
        {"qj", {Word::Justify}},
        {"qd", {Word::Justify}},
        {"li", {Word::LeftIndent}},
        {"ri", {Word::RightIndent}},
        {"fi", {Word::FirstIndent}},
        {"sb", {Word::SpaceBefore}},
        {"sa", {Word::SpaceAfter}},
        {"tx", {Word::TabStop}},
        {"tb", {Word::BarTab}},
        {"tqr", {Word::TabRight}},
        {"tqc", {Word::TabCentre}},
        {"tqdec", {Word::TabDecimal}},
        {"ansi", {Word::Ansi}},
        {"mac", {Word::Mac}},
        {"pc", {Word::Pc}},
        {"pca", {Word::Pca}},
        {"ansicpg", {Word::AnsiCodePage}},
        {"deff", {Word::DefaultFont}},
        {"deftab", {Word::DefaultTab}},
        {"fonttbl", {Word::FontTable}},
        {"colortbl", {Word::ColourTable}},
        {"fcharset", {Word::Charset}},
        {"cpg", {Word::FontCodePage}},
        {"red", {Word::Red}},
        {"green", {Word::Green}},
        {"blue", {Word::Blue}},
    };
    // Every kind of underline is shown as the one Qt draws.
    for (const std::string_view name :
         {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
          "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
          "ulwave"})
      table.emplace(name, WordInfo{Word::Underline});
    // Destinations that hold no text of the document (or text a reader
    // without pages, notes or fields does not show). Writers mark most of
    // their own destinations with \*, which skips them as well.
    for (const std::string_view name : {"stylesheet",
                                        "info",
                                        "pict",
                                        "header",
                                        "headerl",
                                        "headerr",
                                        "headerf",
                                        "footer",
                                        "footerl",
                                        "footerr",
                                        "footerf",
                                        "footnote",
                                        "annotation",
                                        "xe",
                                        "tc",
                                        "txe",
                                        "rxe",
                                        "fldinst",
                                        "datafield",
                                        "objdata",
                                        "objclass",
                                        "objname",
                                        "nonshppict",
                                        "shpinst",
                                        "listtable",
                                        "listoverridetable",
                                        "revtbl",
                                        "rsidtbl",
                                        "filetbl",
                                        "themedata",
                                        "colorschememapping",
                                        "latentstyles",
                                        "datastore",
                                        "xmlnstbl",
                                        "generator",
                                        "pgdsctbl",
                                        "mmathPr",
                                        "userprops",
                                        "docvar",
                                        "template",
                                        "pn",
                                        "pntxta",
                                        "pntxtb",
                                        "bkmkstart",
                                        "bkmkend",
                                        "do"})
      table.emplace(name, WordInfo{Word::SkipDestination});
    return table;
  }();
  return words;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One pass over the data, without recursion: every byte is looked at a
// bounded number of times, so no input can make the reader hang.
class RtfParser {
public:
  RtfParser(const QByteArray& data, qsizetype start, QTextDocument& document)
      : data_(data), pos_(start), document_(document), writer_(document, colours_) {}

  void Run() {
    while (pos_ < data_.size() && !finished_) {
      const char c = data_[pos_++];
      switch (c) {
      case '{': OpenGroup(); break;
      case '}': CloseGroup(); break;
      case '\\': ReadControl(); break;
      case '\r':
      case '\n': break; // line ends of the file are not text
      default:
        if (!SwallowedAsFallback()) TextByte(c);
        break;
      }
    }
    writer_.Finish(state_.para);
    QTextOption option = document_.defaultTextOption();
    option.setTabStopDistance(writer_.PixelsFromTwips(defaultTabTwips_));
    document_.setDefaultTextOption(option);
  }

private:
  void OpenGroup() {
    pendingSkip_ = 0;
    if (saved_.size() >= static_cast<std::size_t>(kMaxGroupDepth)) {
      ++overflow_;
      return;
    }
    saved_.push_back(state_);
  }

  void CloseGroup() {
    pendingSkip_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    // The outermost group ends the document; whatever follows is not read.
    if (saved_.size() <= 1) {
      finished_ = true;
      return;
    }
    state_ = std::move(saved_.back());
    saved_.pop_back();
  }

  // The characters that stand in for a \u character in readers without
  // Unicode are dropped: each byte, escape or control word counts as one.
  bool SwallowedAsFallback() {
    if (pendingSkip_ <= 0) return false;
    --pendingSkip_;
    return true;
  }

  void ReadControl() {
    if (pos_ >= data_.size()) return;
    if (IsLetter(data_[pos_]))
      ReadControlWord();
    else
      ReadControlSymbol(data_[pos_++]);
  }

  void ReadControlWord() {
    const qsizetype nameStart = pos_;
    while (pos_ < data_.size() && IsLetter(data_[pos_]))
      ++pos_;
    const qsizetype nameLength = pos_ - nameStart;

    bool negative = false;
    if (pos_ + 1 < data_.size() && data_[pos_] == '-' && IsDigit(data_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    const qsizetype digitsStart = pos_;
    while (pos_ < data_.size() && IsDigit(data_[pos_]))
      ++pos_;
    const std::string_view digits(data_.constData() + digitsStart,
                                  static_cast<std::size_t>(pos_ - digitsStart));
    const bool hasParameter = !digits.empty();
    // However many digits a parameter has, its value stops at the largest.
    const long long value =
        hasParameter
            ? std::min(ParseWhole<long long>(digits).value_or(kMaxParameter), kMaxParameter)
            : 0;
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_; // the delimiter belongs to the word
    const int parameter = static_cast<int>(negative ? -value : value);

    if (nameLength > kMaxWordLength) {
      SwallowedAsFallback();
      return;
    }
    const std::string_view name(data_.constData() + nameStart,
                                static_cast<std::size_t>(nameLength));
    const auto found = Words().find(name);
    if (SwallowedAsFallback()) {
      // Binary data stays binary even where the word itself is dropped.
      if (found != Words().end() && found->second.word == Word::Bin) SkipBinary(parameter);
      return;
    }
    if (found != Words().end()) Apply(found->second, hasParameter, parameter);
  }

  void ReadControlSymbol(char symbol) {
    if (symbol == '\'') {
      const int high = pos_ < data_.size() ? HexDigit(data_[pos_]) : -1;
      const int low = pos_ + 1 < data_.size() ? HexDigit(data_[pos_ + 1]) : -1;
      if (high < 0) return;
      if (low < 0) { // a broken escape shows nothing
        ++pos_;
        return;
      }
      pos_ += 2;
      if (!SwallowedAsFallback()) TextByte(static_cast<char>(high * 16 + low));
      return;
    }
    if (SwallowedAsFallback()) return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}': TextByte(symbol); break;
    case '*': state_.destination = Destination::Skip; break;
    case '~': EmitText(u"\u00A0"); break; // non-breaking space
    case '-': EmitText(u"\u00AD"); break; // optional hyphen
    case '_': EmitText(u"\u2011"); break; // non-breaking hyphen
    case '\r':
    case '\n': EndParagraph(); break;
    default: break;
    }
  }

  void TextByte(char byte) {
    switch (state_.destination) {
    case Destination::Text: EmitByte(byte); break;
    case Destination::ColourTable:
      if (byte == ';') EndColour();
      break;
    case Destination::FontTable:
    case Destination::Skip: break;
    }
  }

  bool Showing() const { return state_.destination == Destination::Text && !state_.chars.hidden; }

  void EmitByte(char byte) {
    if (!Showing()) return;
    if (byte == '\t') {
      EmitText(u"\t");
      return;
    }
    if (static_cast<unsigned char>(byte) < 0x20) return; // stray control characters
    writer_.AddBytes(state_.chars, CodePageOfFont(state_.chars.font), byte);
  }

  void EmitText(QStringView text) {
    if (Showing()) writer_.AddText(state_.chars, text);
  }

  void EmitCodePoint(long long code) {
    if (code < 0) code += 65536; // \u takes signed 16-bit values
    if ((code < 0x20 && code != '\t') || code > 0x10FFFF) return;
    if (code <= 0xFFFF) {
      const QChar unit(static_cast<char16_t>(code));
      EmitText(QStringView(&unit, 1));
    } else {
      const char32_t point = static_cast<char32_t>(code);
      EmitText(QString::fromUcs4(&point, 1));
    }
  }

  void EndParagraph() {
    if (state_.destination == Destination::Text) writer_.EndParagraph(state_.chars, state_.para);
  }

  void EndColour() {
    if (colours_.size() < kMaxColours)
      colours_.push_back(colourDefined_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colourDefined_ = false;
  }

  void SkipBinary(int count) {
    if (count > 0) pos_ += std::min<qsizetype>(count, data_.size() - pos_);
  }

  int CodePageOfFont(int font) const {
    const auto found = fonts_.find(font < 0 ? defaultFont_ : font);
    if (found == fonts_.end()) return documentCodePage_;
    if (found->second.codePage > 0) return found->second.codePage;
    const int codePage = CodePageOfCharset(found->second.charset);
    return codePage != 0 ? codePage : documentCodePage_;
  }

  FontInfo* TableFont() {
    if (fonts_.count(tableFont_) == 0 && fonts_.size() >= kMaxFonts) return nullptr;
    return &fonts_[tableFont_];
  }

  void AddTab(int twips, QTextOption::TabType type) {
    ParaState& para = state_.para;
    if (para.tabs.size() < static_cast<std::size_t>(kMaxTabStops))
      para.tabs.push_back(QTextOption::Tab(ClampTwips(twips), type, para.nextTabDelimiter));
    para.nextTabType = QTextOption::LeftTab;
    para.nextTabDelimiter = QChar();
  }

  void Apply(const WordInfo& info, bool hasParameter, int parameter) {
    const bool on = !hasParameter || parameter != 0; // \b is \b1, \b0 turns it off
    CharState& chars = state_.chars;
    ParaState& para = state_.para;
    switch (info.word) {
    case Word::Par: EndParagraph(); break;
    case Word::Char: EmitText(QStringView(&info.character, 1)); break;
    case Word::Unicode:
      EmitCodePoint(parameter);
      pendingSkip_ = state_.unicodeSkip;
      break;
    case Word::UnicodeSkip: state_.unicodeSkip = std::clamp(parameter, 0, kMaxUnicodeSkip); break;
    case Word::Bin: SkipBinary(parameter); break;

    case Word::Plain: chars = CharState{}; break;
    case Word::Bold: chars.bold = on; break;
    case Word::Italic: chars.italic = on; break;
    case Word::Underline: chars.underline = on; break;
    case Word::UnderlineNone: chars.underline = false; break;
    case Word::Strike: chars.strike = on; break;
    case Word::Super: chars.script = 1; break;
    case Word::Sub: chars.script = -1; break;
    case Word::NoSuperSub: chars.script = 0; break;
    case Word::Hidden: chars.hidden = on; break;
    case Word::FontSize:
      chars.halfPoints = hasParameter ? std::clamp(parameter, kMinHalfPoints, kMaxHalfPoints) : 0;
      break;
    case Word::Colour: chars.colour = std::max(parameter, 0); break;
    case Word::Font:
      if (state_.destination == Destination::FontTable)
        tableFont_ = parameter;
      else
        chars.font = parameter;
      break;

    case Word::Pard: para = ParaState{}; break;
    case Word::Left: para.alignment = Qt::AlignLeft; break;
    case Word::Centre: para.alignment = Qt::AlignHCenter; break;
    case Word::Right: para.alignment = Qt::AlignRight; break;
    case Word::Justify: para.alignment = Qt::AlignJustify; break;
    case Word::LeftIndent: para.left = ClampTwips(parameter); break;
    case Word::RightIndent: para.right = ClampTwips(parameter); break;
    case Word::FirstIndent: para.firstLine = ClampTwips(parameter, -kMaxTwips); break;
    case Word::SpaceBefore: para.before = ClampTwips(parameter); break;
    case Word::SpaceAfter: para.after = ClampTwips(parameter); break;
    case Word::TabStop: AddTab(parameter, para.nextTabType); break;
    case Word::BarTab: AddTab(parameter, QTextOption::LeftTab); break;
    case Word::TabRight: para.nextTabType = QTextOption::RightTab; break;
    case Word::TabCentre: para.nextTabType = QTextOption::CenterTab; break;
    case Word::TabDecimal:
      para.nextTabType = QTextOption::DelimiterTab;
      para.nextTabDelimiter = u'.';
      break;

    case Word::Ansi: documentCodePage_ = kWesternCodePage; break;
    case Word::Mac: documentCodePage_ = 10000; break;
    case Word::Pc: documentCodePage_ = 437; break;
    case Word::Pca: documentCodePage_ = 850; break;
    case Word::AnsiCodePage:
      if (parameter > 0) documentCodePage_ = parameter;
      break;
    case Word::DefaultFont: defaultFont_ = parameter; break;
    case Word::DefaultTab:
      if (parameter > 0) defaultTabTwips_ = ClampTwips(parameter);
      break;

    case Word::FontTable: state_.destination = Destination::FontTable; break;
    case Word::ColourTable: state_.destination = Destination::ColourTable; break;
    case Word::Charset:
      if (state_.destination == Destination::FontTable)
        if (FontInfo* font = TableFont()) font->charset = parameter;
      break;
    case Word::FontCodePage:
      if (state_.destination == Destination::FontTable)
        if (FontInfo* font = TableFont()) font->codePage = parameter;
      break;
    case Word::Red:
    case Word::Green:
    case Word::Blue: {
      if (state_.destination != Destination::ColourTable) break;
      const int component = std::clamp(parameter, 0, 255);
      (info.word == Word::Red ? red_ : info.word == Word::Green ? green_ : blue_) = component;
      colourDefined_ = true;
      break;
    }
    case Word::SkipDestination: state_.destination = Destination::Skip; break;
    }
  }

  const QByteArray& data_;
  qsizetype pos_;
  QTextDocument& document_;
  std::vector<QColor> colours_; // before writer_, which refers to it
  DocumentWriter writer_;

  GroupState state_;
  std::vector<GroupState> saved_;
  int overflow_ = 0; // groups opened beyond the depth limit and not yet closed
  bool finished_ = false;
  int pendingSkip_ = 0;

  std::map<int, FontInfo> fonts_;
  int tableFont_ = 0;
  int defaultFont_ = 0;
  int documentCodePage_ = kWesternCodePage;
  int defaultTabTwips_ = kDefaultTabTwips;
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
  bool colourDefined_ = false;
};

// Where "{\rtf" starts after leading blanks, or -1 when the data is not RTF.
qsizetype RtfStart(const QByteArray& data) {
  qsizetype start = 0;
  while (start < data.size() && QChar::isSpace(static_cast<unsigned char>(data[start])))
    ++start;
  return data.mid(start, 5) == "{\\rtf" ? start : -1;
}

} // namespace

bool ReadRtf(const QByteArray& data, QTextDocument& document) {
  const qsizetype start = RtfStart(data);
  if (start < 0) return false;
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false); // a read-only text needs no undo history
  document.clear();
  RtfParser(data, start, document).Run();
  document.setUndoRedoEnabled(undo);
  return true;
}

QString DecodePlainText(const QByteArray& data) {
  if (const auto encoding = QStringConverter::encodingForData(data)) {
    QStringDecoder decoder(*encoding);
    return decoder.decode(data);
  }
  QStringDecoder utf8(QStringConverter::Utf8);
  const QString text = utf8.decode(data);
  return utf8.hasError() ? DecodeWindows1252(data) : text;
}

namespace {

// One sentence, as the data store words its failures, naming the file and,
// apart, its folder:
//   Cannot open "Gyre.rtf" in the folder /home/ann/games: it is a folder, not a file.
EInOutError FileFailure(const QString& action, const QString& path, QString reason) {
  const QFileInfo info(QDir::cleanPath(path));
  if (!reason.isEmpty()) reason[0] = reason[0].toLower();
  return EInOutError(
      QStringLiteral("Cannot %1 \"%2\" in the folder %3: %4.")
          .arg(action, info.fileName(), QDir::toNativeSeparators(info.absolutePath()), reason)
          .toStdString());
}

} // namespace

namespace {
QByteArray ReadWholeFile(const QString& path) {
  // Opening a folder fails with a reason that does not say so, and opening
  // a named pipe would wait for a writer for ever.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    throw FileFailure(QStringLiteral("open"), path,
                      info.isDir() ? QStringLiteral("it is a folder, not a file")
                                   : QStringLiteral("it is not a regular file"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw FileFailure(QStringLiteral("open"), path, file.errorString());
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw FileFailure(QStringLiteral("read"), path, file.errorString());
  return data;
}
} // namespace

void LoadRichTextFile(const QString& path, QTextEdit& view) {
  // The text is made apart and handed to the view whole: filled in place,
  // every run read would be a change of the view's text, told to a screen
  // reader one by one (hundreds for the help file) before the window's
  // name is heard. A file that cannot be read leaves the view empty.
  auto* document = new QTextDocument(&view);
  document->setDefaultFont(view.document()->defaultFont());
  const auto install = [&view, document] {
    // The view frees the document it made itself; an earlier text of ours
    // goes here.
    QTextDocument* old = view.document();
    if (old->parent() != &view) old = nullptr;
    view.setDocument(document);
    delete old;
    // The view keeps the format at its cursor for text set later; a plain
    // text must not inherit the heading the cursor last stood on.
    view.setCurrentCharFormat(QTextCharFormat());
    view.moveCursor(QTextCursor::Start);
  };
  QByteArray data;
  try {
    data = ReadWholeFile(path);
  } catch (...) {
    install();
    throw;
  }
  if (!ReadRtf(data, *document)) document->setPlainText(DecodePlainText(data));
  MakeReadable(*document, view.palette().color(QPalette::Base));
  install();
}
