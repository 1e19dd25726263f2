// The rich-text reader: what word processors write, the escapes, the
// formatting it keeps, the destinations it skips, and input that would
// break a careless reader.
#include "platform/RtfReader.h"

#include "core/TestData.h"
#include "text/Errors.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <random>
#include <string>

// Readable failure messages.
static void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

// Gives the reader small RTF strings, files of word processors, the shipped help text and broken
// or random bytes, and looks at the QTextDocument that results. Helpers reduce a document to its
// paragraphs or to the format at a piece of text, so a test can set input beside expected output.
// RTF lengths are twips, 1440 to the inch, and are expected as pixels at the primary screen's
// resolution, so a QGuiApplication with a screen must be running. The last tests load files into a
// view, where failures are exceptions.
QString FixturePath(const char* name) {
  return QStringLiteral(GYRE_SOURCE_DIR "/tests/fixtures/rtf/") + QString::fromLatin1(name);
}

QByteArray ReadFixture(const QString& path) {
  QFile file(path);
  // A failed open is recorded but does not stop the test; the empty array returned then fails in
  // Read as well.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// For input the reader must accept: a refusal is recorded as a failure with the first 80 bytes.
// The document is on the heap because a QTextDocument cannot be copied.
std::unique_ptr<QTextDocument> Read(const QByteArray& rtf) {
  auto document = std::make_unique<QTextDocument>();
  EXPECT_TRUE(ReadRtf(rtf, *document)) << rtf.left(80).toStdString();
  return document;
}

// The paragraphs, one per line; a line break inside one shows as U+2028.
QString Paragraphs(const QTextDocument& document) {
  // Goes block by block because toPlainText would turn U+2028 into a newline and a no-break space
  // into a plain one, and the cases tell these apart.
  QStringList blocks;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    blocks << block.text();
  return blocks.join(u'\n');
}

// The formatting of the first character of the first occurrence of text.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& text) {
  // The raw text has one character for each document position, so the index found is also a cursor
  // position. Only the first occurrence is looked at, so a test must search for text that is
  // unique or comes first.
  const qsizetype at = document.toRawText().indexOf(text);
  EXPECT_GE(at, 0) << "no " << text.toStdString();
  // A cursor wants a non-const document; here it only reads.
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  // A cursor reports the format of the character before it, hence one past the start of the match.
  cursor.setPosition(static_cast<int>(at) + 1);
  return cursor.charFormat();
}

QTextBlockFormat BlockOf(const QTextDocument& document, const QString& text) {
  // Any position inside a paragraph leads to its block, so the text may stand anywhere in it.
  const qsizetype at = document.toRawText().indexOf(text);
  EXPECT_GE(at, 0) << "no " << text.toStdString();
  return document.findBlock(static_cast<int>(at)).blockFormat();
}

// Multiply by twips / 1440 to get pixels: at 96 dots per inch, 720 twips are 48 pixels.
double PixelsPerInch() { return QGuiApplication::primaryScreen()->logicalDotsPerInchY(); }

bool IsBold(const QTextCharFormat& format) { return format.fontWeight() >= QFont::Bold; }

// Collects Qt's warnings while it lives: for a sane document Qt has none.
class WarningRecorder {
public:
  // Installing returns the handler that was there, kept to be put back. The list outlives a
  // recorder, so it is emptied for each new one.
  WarningRecorder() : previous_(qInstallMessageHandler(&Record)) { Messages().clear(); }
  ~WarningRecorder() { qInstallMessageHandler(previous_); }
  // Static because Qt takes a plain function pointer as handler, with no object to carry the list.
  // Recorders alive at the same time would share it.
  static QStringList& Messages() {
    static QStringList messages;
    return messages;
  }

private:
  static void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Keeps warnings and worse. They are not passed on to the earlier handler, so they show only
    // if a test prints them.
    if (type != QtDebugMsg && type != QtInfoMsg) Messages() << message;
  }
  QtMessageHandler previous_;
};

// Most inputs are raw strings, so their backslashes reach the reader as written; cases that need
// real line ends use ordinary literals with doubled backslashes.
struct TextCase {
  const char* name;
  QByteArray rtf;
  QString paragraphs;
};

TEST(RtfReader, TextOfSmallDocuments) {
  const TextCase cases[] = {
      {"escaped braces and backslash", R"({\rtf1 a\{b\}c\\d})", u"a{b}c\\d"_qs},
      {"hex escapes in windows-1252", R"({\rtf1\ansi caf\'e9 \'80\'96\'93})", u"café €–“"_qs},
      {"hex escapes in the named code page", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", u"При"_qs},
      {"a font's character set overrides the code page",
       R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f0 a\f1\'e0\f0\'e0})",
       u"a\u0430\u00e0"_qs},
      {"double-byte code page", R"({\rtf1\ansi\ansicpg932 \'82\'a0})", u"あ"_qs},
      {"\\u skips one fallback character", R"({\rtf1 x\u8212?y})", u"x—y"_qs},
      {"\\uc2 skips two escaped bytes", R"({\rtf1\uc2 \u8212\'97\'97z})", u"—z"_qs},
      {"\\uc0 skips nothing", R"({\rtf1\uc0 \u233 z})", u"éz"_qs},
      {"negative \\u values are 16-bit", R"({\rtf1 \u-3913?})", u"\uF0B7"_qs},
      {"\\uc belongs to its group", R"({\rtf1 {\uc2 \u233 ab}\u233 ab})", u"ééb"_qs},
      {"a group end stops the skipping", R"({\rtf1 {\uc3 \u233 a}b})", u"éb"_qs},
      {"named characters",
       R"({\rtf1 a\emdash b\endash c\bullet d\lquote e\rquote\ldblquote f\rdblquote\~g\_h})",
       u"a—b–c•d‘e’“f”\u00A0g\u2011h"_qs},
      {"line breaks and tabs", R"({\rtf1 a\line b\tab c\par d})", u"a\u2028b\tc\nd"_qs},
      {"the last paragraph mark opens no paragraph", R"({\rtf1 a\par})", u"a"_qs},
      {"an empty paragraph stays", R"({\rtf1 a\par\par b\par})", u"a\n\nb"_qs},
      {"backslash before a line end is a paragraph", "{\\rtf1 a\\\r\nb}", u"a\nb"_qs},
      {"line ends of the file are not text", "{\\rtf1 a\r\nb\nc}", u"abc"_qs},
      {"the space after a control word is its delimiter", R"({\rtf1\b  two})", u" two"_qs},
      {"unknown control words are dropped", R"({\rtf1\foo12 x\bar-5y\zz})", u"xy"_qs},
      {"table cells become tabs and rows paragraphs", R"({\rtf1\trowd a\cell b\cell\row c})",
       u"a\tb\t\nc"_qs},
      {"tables and meta destinations are not text",
       R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s1 Heading;}})"
       R"({\info{\title T}{\author A}}{\*\generator G;}{\*\anything x}{\pict 0a0b}{\header H})"
       R"({\footnote F}text})",
       u"text"_qs},
      {"binary data in a picture may hold braces", R"({\rtf1{\pict\bin4 }}{x}after})", u"after"_qs},
      {"a field shows its result", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})",
       u"link"_qs},
      {"hidden text", R"({\rtf1 a{\v hidden}b})", u"ab"_qs},
      {"leading blanks before the header", "  \r\n\t{\\rtf1 x}", u"x"_qs},
      {"nothing after the outermost group", R"({\rtf1 a}b{c})", u"a"_qs},
  };
  for (const TextCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Read records a refusal itself, so a case fails both when the reader says no and when the
    // text differs.
    EXPECT_EQ(Paragraphs(*Read(test.rtf)), test.paragraphs);
  }
}

TEST(RtfReader, DataThatIsNotRtfLeavesTheDocumentAlone) {
  // The inputs are nothing at all, no RTF, a header cut short, a character before the brace, and
  // capitals, which do not count as the same control word. Leading blanks, by contrast, are
  // accepted in the cases above.
  for (const QByteArray& data : {QByteArray(), QByteArray("plain text"), QByteArray("{\\rt"),
                                 QByteArray("x{\\rtf1 a}"), QByteArray("{\\RTF1 a}")}) {
    QTextDocument document;
    // The old text shows that a refusal neither clears the document nor adds to it.
    document.setPlainText("before");
    EXPECT_FALSE(ReadRtf(data, document)) << data.toStdString();
    EXPECT_EQ(document.toPlainText(), "before");
  }
}

TEST(RtfReader, GroupsRestoreTheFormattingOfTheirParent) {
  // The bold of the second group holds for b, c and d; the italic ends with c's brace; \plain
  // clears the bold for p alone. After the outer brace e is plain again. Each letter occurs once,
  // so searching for it finds the right run.
  const auto document = Read(R"({\rtf1 a{\b b{\i c}d{\plain p}}e\ul u\ulnone n\b x\b0 y})");
  EXPECT_EQ(Paragraphs(*document), "abcdpeunxy");
  struct Expected {
    const char* text;
    bool bold, italic, underline;
  };
  for (const Expected& e : {Expected{"a", false, false, false},
                            {"b", true, false, false},
                            {"c", true, true, false},
                            {"d", true, false, false},
                            {"p", false, false, false},
                            {"e", false, false, false},
                            {"u", false, false, true},
                            {"n", false, false, false},
                            {"x", true, false, false},
                            {"y", false, false, false}}) {
    SCOPED_TRACE(e.text);
    const QTextCharFormat format = FormatOf(*document, e.text);
    EXPECT_EQ(IsBold(format), e.bold);
    EXPECT_EQ(format.fontItalic(), e.italic);
    EXPECT_EQ(format.fontUnderline(), e.underline);
  }
}

TEST(RtfReader, SizesColoursAndScripts) {
  // Sizes are in half points: \fs28 is 14 and \fs15 is 7.5. The colour table opens with a
  // semicolon, which makes entry 0 empty, so \cf1 is the red one and \cf2 the blue.
  const auto document =
      Read(R"({\rtf1{\colortbl;\red200\green10\blue20;\red0\green0\blue255;})"
           R"(d\fs28 f\fs15 h\plain\cf1 r\cf2 b\cf0 a\cf9 o\cf1{\cf2 g}k\strike s\strike0)"
           R"(\super p\nosupersub\sub q})");
  // Asks for the property and not the size, as an unset size would just read as a number.
  EXPECT_FALSE(FormatOf(*document, "d").hasProperty(QTextFormat::FontPointSize))
      << "without \\fs the document's own size holds";
  EXPECT_DOUBLE_EQ(FormatOf(*document, "f").fontPointSize(), 14.0);
  EXPECT_DOUBLE_EQ(FormatOf(*document, "h").fontPointSize(), 7.5);
  EXPECT_EQ(FormatOf(*document, "r").foreground().color(), QColor(200, 10, 20));
  EXPECT_EQ(FormatOf(*document, "b").foreground().color(), QColor(0, 0, 255));
  // g is blue only inside its group; k, after the brace, has the \cf1 from before it.
  EXPECT_EQ(FormatOf(*document, "g").foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(FormatOf(*document, "k").foreground().color(), QColor(200, 10, 20));
  // Entry 0 is "auto" and 9 does not exist: both leave the view's colour.
  EXPECT_FALSE(FormatOf(*document, "a").hasProperty(QTextFormat::ForegroundBrush));
  // \cf9 follows \cf0, so a missing entry must not bring back an earlier colour either.
  EXPECT_FALSE(FormatOf(*document, "o").hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_TRUE(FormatOf(*document, "s").fontStrikeOut());
  EXPECT_EQ(FormatOf(*document, "p").verticalAlignment(), QTextCharFormat::AlignSuperScript);
  EXPECT_EQ(FormatOf(*document, "q").verticalAlignment(), QTextCharFormat::AlignSubScript);
}

TEST(RtfReader, ParagraphFormatting) {
  // Paragraph settings last beyond \par until changed or until \pard, which is why most of these
  // paragraphs begin with \pard.
  const auto document =
      Read(R"({\rtf1\qc centred\par\qr right\par\qj justified\par\pard plain\par)"
           R"(\li1440\ri720\fi-360\sb240\sa120 indented\par)"
           R"(\pard\tx720\tqr\tx2880 tabs\par\pard\li200\fi-5000 clamped\par)"
           R"(\pard\li1440\tx2160 from the indent\par\pard\li720\fi-360 hanging\par)"
           R"({\pard\qc inner\par}outer})");
  const double inch = PixelsPerInch();
  EXPECT_EQ(BlockOf(*document, "centred").alignment(), Qt::AlignHCenter);
  EXPECT_EQ(BlockOf(*document, "right").alignment(), Qt::AlignRight);
  EXPECT_EQ(BlockOf(*document, "justified").alignment(), Qt::AlignJustify);
  EXPECT_EQ(BlockOf(*document, "plain").alignment(), Qt::AlignLeft) << "\\pard resets";

  const QTextBlockFormat indented = BlockOf(*document, "indented");
  // From 1440, 720, -360, 240 and 120 twips: at 96 dots per inch 96, 48, -24, 16 and 8 pixels.
  EXPECT_DOUBLE_EQ(indented.leftMargin(), inch);
  EXPECT_DOUBLE_EQ(indented.rightMargin(), inch / 2);
  EXPECT_DOUBLE_EQ(indented.textIndent(), -inch / 4);
  EXPECT_DOUBLE_EQ(indented.topMargin(), inch / 6);
  EXPECT_DOUBLE_EQ(indented.bottomMargin(), inch / 12);
  // The \pard before this paragraph drops the indent of the one above.
  EXPECT_DOUBLE_EQ(BlockOf(*document, "tabs").leftMargin(), 0.0);

  const QList<QTextOption::Tab> tabs = BlockOf(*document, "tabs").tabPositions();
  ASSERT_EQ(tabs.size(), 2);
  EXPECT_DOUBLE_EQ(tabs[0].position, inch / 2);
  EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
  // 2880 twips are two inches. \tqr applies to the stop that follows it, so the first stop stays a
  // left one.
  EXPECT_DOUBLE_EQ(tabs[1].position, 2 * inch);
  EXPECT_EQ(tabs[1].type, QTextOption::RightTab);

  // Qt measures tab stops from the start of the line, RTF from the margin;
  // a hanging indent is a tab stop of its own.
  const QList<QTextOption::Tab> fromIndent = BlockOf(*document, "from the indent").tabPositions();
  ASSERT_EQ(fromIndent.size(), 1);
  // The stop is 2160 twips from the margin and the line starts at 1440, which leaves 720, half an
  // inch.
  EXPECT_DOUBLE_EQ(fromIndent[0].position, inch / 2);
  const QList<QTextOption::Tab> hanging = BlockOf(*document, "hanging").tabPositions();
  ASSERT_EQ(hanging.size(), 1);
  // No \tx is given here: the line starts at 720 - 360 = 360 twips, and the stop at the indent of
  // 720 is 360 further, a quarter of an inch.
  EXPECT_DOUBLE_EQ(hanging[0].position, inch / 4);

  // A first line never starts left of the margin.
  const QTextBlockFormat clamped = BlockOf(*document, "clamped");
  EXPECT_DOUBLE_EQ(clamped.leftMargin() + clamped.textIndent(), 0.0);

  EXPECT_EQ(BlockOf(*document, "inner").alignment(), Qt::AlignHCenter);
  EXPECT_EQ(BlockOf(*document, "outer").alignment(), Qt::AlignLeft) << "restored by the group end";
}

struct FileCase {
  const char* file;
  QString paragraphs;
};

// Block text does not include markers that Qt draws for its own lists, so the bullets and tabs
// expected here must be real characters in the document.
TEST(RtfReader, FilesOfCommonWordProcessors) {
  const FileCase cases[] = {
      {"wordpad.rtf", u"Heading\nPlain italic and underlined and red text.\n•\tcafé item"_qs},
      {"libreoffice.rtf", u"Green bold then normal\nOne\u2028two\tthree — naïve"_qs},
      {"word.rtf",
       u"Word Title\nOuter bold both bold outer. See the link.\n\n•\tDash — and При."_qs},
  };
  for (const FileCase& test : cases) {
    SCOPED_TRACE(test.file);
    EXPECT_EQ(Paragraphs(*Read(ReadFixture(FixturePath(test.file)))), test.paragraphs);
  }
}

TEST(RtfReader, WordPadFormatting) {
  const auto document = Read(ReadFixture(FixturePath("wordpad.rtf")));
  const QTextCharFormat heading = FormatOf(*document, "Heading");
  EXPECT_TRUE(IsBold(heading));
  EXPECT_DOUBLE_EQ(heading.fontPointSize(), 16.0);
  EXPECT_EQ(BlockOf(*document, "Heading").alignment(), Qt::AlignHCenter);
  EXPECT_TRUE(FormatOf(*document, "italic").fontItalic());
  EXPECT_TRUE(FormatOf(*document, "underlined").fontUnderline());
  // The search begins with the space and finds the first " and", the one after "italic", so it
  // checks that the underline has not begun there.
  EXPECT_FALSE(FormatOf(*document, " and").fontUnderline());
  EXPECT_EQ(FormatOf(*document, "red").foreground().color(), QColor(255, 0, 0));
  EXPECT_FALSE(FormatOf(*document, " text").hasProperty(QTextFormat::ForegroundBrush));
  const QTextBlockFormat item = BlockOf(*document, "item");
  EXPECT_DOUBLE_EQ(item.leftMargin(), PixelsPerInch() / 2);
  EXPECT_DOUBLE_EQ(item.textIndent(), -PixelsPerInch() / 4);
}

TEST(RtfReader, LibreOfficeFormatting) {
  const auto document = Read(ReadFixture(FixturePath("libreoffice.rtf")));
  const QTextCharFormat bold = FormatOf(*document, "bold");
  EXPECT_TRUE(IsBold(bold));
  EXPECT_EQ(bold.foreground().color(), QColor(0, 128, 0));
  // The match starts at the space after "normal text" begins, so bold must end right behind the
  // bold word and not a character later.
  EXPECT_FALSE(IsBold(FormatOf(*document, " then")));
  EXPECT_DOUBLE_EQ(FormatOf(*document, "Green").fontPointSize(), 12.0);
  const QTextBlockFormat second = BlockOf(*document, "One");
  EXPECT_EQ(second.alignment(), Qt::AlignJustify);
  // 567 twips are about a centimetre: at 96 dots per inch, 37.8 pixels.
  EXPECT_DOUBLE_EQ(second.rightMargin(), 567 * PixelsPerInch() / 1440);
}

TEST(RtfReader, WordFormatting) {
  const auto document = Read(ReadFixture(FixturePath("word.rtf")));
  const QTextCharFormat title = FormatOf(*document, "Word Title");
  EXPECT_TRUE(IsBold(title));
  EXPECT_DOUBLE_EQ(title.fontPointSize(), 18.0);
  EXPECT_EQ(title.foreground().color(), QColor(0, 0, 128));
  EXPECT_EQ(BlockOf(*document, "Word Title").alignment(), Qt::AlignHCenter);
  EXPECT_EQ(BlockOf(*document, "Outer").alignment(), Qt::AlignLeft);

  EXPECT_FALSE(IsBold(FormatOf(*document, "Outer")));
  EXPECT_TRUE(IsBold(FormatOf(*document, "bold both")));
  const QTextCharFormat both = FormatOf(*document, "both");
  EXPECT_TRUE(IsBold(both));
  EXPECT_TRUE(both.fontItalic());
  // The longer text is needed to reach the second "bold", since the first is followed by "both".
  // Italic has ended there, and bold ends before " outer".
  EXPECT_FALSE(FormatOf(*document, " bold outer").fontItalic());
  EXPECT_FALSE(IsBold(FormatOf(*document, " outer")));

  const QTextCharFormat link = FormatOf(*document, "the link");
  EXPECT_TRUE(link.fontUnderline());
  EXPECT_EQ(link.foreground().color(), QColor(0, 0, 255));
  EXPECT_FALSE(FormatOf(*document, "Dash").fontUnderline());
  EXPECT_DOUBLE_EQ(BlockOf(*document, "Dash").leftMargin(), PixelsPerInch() / 2);
}

TEST(RtfReader, ShippedHelpDocument) {
  const QByteArray data = ReadFixture(QStringLiteral(GYRE_SOURCE_DIR "/resources/Gyre.rtf"));
  // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
  // the comparison.
  for (const char c : data)
    ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "plain ASCII";
  const auto document = Read(data);
  const QString text = document->toPlainText();

  // The headings: the first paragraph, and every bold paragraph larger than
  // the body text.
  const QTextBlock first = document->begin();
  const QTextCharFormat title = FormatOf(*document, first.text());
  EXPECT_TRUE(IsBold(title));
  EXPECT_GT(title.fontPointSize(), 12.0);
  int headings = 0;
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    // In an empty paragraph the step below would move the cursor into the next one and could count
    // a heading twice.
    if (block.text().isEmpty()) continue;
    QTextCursor cursor(block);
    // One step on, the cursor reports the paragraph's first character, so that character alone
    // decides whether it is a heading. The title counts as one of the six.
    cursor.movePosition(QTextCursor::NextCharacter);
    if (IsBold(cursor.charFormat()) && cursor.charFormat().fontPointSize() > 10.0) ++headings;
  }
  EXPECT_GE(headings, 6);

  // It speaks of the game as it is: every puzzle by its name, the sizes,
  // and the menu entries and options by their captions.
  for (const std::string& entry : testdata::ShippedEntries()) {
    // rfind from position 0 can match only at the start, so this passes over entries that do not
    // begin with PUZZLE.
    if (entry.rfind("PUZZLE", 0) != 0) continue;
    // The name is what follows the first tilde. Without a tilde, npos + 1 wraps to 0 and the whole
    // entry is looked for.
    const QString name = QString::fromStdString(entry.substr(entry.find('~') + 1));
    EXPECT_TRUE(text.contains(name)) << entry;
  }
  for (const char* words :
       {"4x6", "6x6", "6x8", "New game", "Select game", "Options", "F1", "F2", "Animation",
        "Window position", "Open last puzzle", "Markers", "move count", "hint"})
    EXPECT_TRUE(text.contains(QLatin1String(words), Qt::CaseInsensitive)) << words;
}

TEST(RtfReader, HostileInputEndsInASaneDocument) {
  struct Hostile {
    const char* name;
    QByteArray rtf;
    std::optional<QString> paragraphs; // when it is certain
  };
  const std::vector<Hostile> cases = {
      {"nesting far beyond the limit", "{\\rtf1 " + QByteArray(100000, '{') + "x", u"x"_qs},
      {"deep nesting restores the outer formatting",
       "{\\rtf1 " + QByteArray(5000, '{') + "\\b " + QByteArray(5000, '}') + "y}", u"y"_qs},
      {"truncated hex escape", "{\\rtf1 ab\\par\\'e", u"ab"_qs},
      {"truncated control word", "{\\rtf1 a\\", u"a"_qs},
      {"truncated unicode", "{\\rtf1 a\\u", u"a"_qs},
      {"binary longer than the data", "{\\rtf1 a\\bin99999999 x}", u"a"_qs},
      {"unmatched closing braces", "{\\rtf1 a}}}}}b", u"a"_qs},
      {"NUL bytes", QByteArray("{\\rtf1 a\0b\0}", 12), u"ab"_qs},
      {"huge numbers",
       "{\\rtf1\\fs99999999999999999999\\li-99999999999\\sa99999999999 "
       "\\uc99999999999 \\u99999999999 zz}",
       u""_qs},
      {"a control word without end", "{\\rtf1 \\" + QByteArray(100000, 'a'), u""_qs},
      {"many tab stops", "{\\rtf1 " + QByteArray("\\tx100").repeated(10000) + " t}", u"t"_qs},
      {"many fonts and colours",
       "{\\rtf1{\\fonttbl" + QByteArray("{\\f7\\fcharset204 x;}\\f9\\cpg932 ").repeated(3000) +
           "}{\\colortbl" + QByteArray(";").repeated(5000) + "}\\f7\\'e0\\cf4000 c}",
       u"\u0430c"_qs},
      {"unicode skip across many groups", "{\\rtf1\\uc5 \\u97 {}{}{}{}bc}", u"abc"_qs},
      {"surrogate halves", "{\\rtf1\\u-10179?\\u-8704?}", u"\U0001F600"_qs},
      {"lone surrogate and control code points", "{\\rtf1\\u-10179?\\u7?\\u0?x}", std::nullopt},
      {"the smallest sizes in scripts", "{\\rtf1\\fs1\\super x\\fs-20\\sub y}", u"xy"_qs},
  };
  // Declared before any document is made, so that warnings from reading and from layout are both
  // caught, up to the check at the end of the test.
  const WarningRecorder warnings;
  for (const Hostile& test : cases) {
    SCOPED_TRACE(test.name);
    const auto document = Read(test.rtf);
    if (test.paragraphs) {
      EXPECT_EQ(Paragraphs(*document), *test.paragraphs);
    }
    // Setting a width makes Qt lay the text out, which is where an absurd size, indent or tab stop
    // would do its harm.
    document->setTextWidth(400);
    EXPECT_LT(document->size().height(), 1e6);
  }
  // The limits hold: sizes and indents come out clamped.
  const auto huge = Read("{\\rtf1\\fs99999999999\\li99999999999 x}");
  EXPECT_LE(FormatOf(*huge, "x").fontPointSize(), 1638.0);
  // 22 inches are 31680 twips, far below the number asked for.
  EXPECT_LE(BlockOf(*huge, "x").leftMargin(), 22 * PixelsPerInch());
  const auto tiny = Read("{\\rtf1\\fs-20 x}");
  // Qt warns about a point size of zero or less, so a negative \fs must not get through to the
  // font.
  EXPECT_GT(FormatOf(*tiny, "x").fontPointSize(), 0.0);
  EXPECT_TRUE(warnings.Messages().isEmpty()) << warnings.Messages().join('\n').toStdString();
}

TEST(RtfReader, RandomBytesEndInABoundedDocument) {
  // Bytes drawn mostly from the characters RTF is made of, so that the
  // reader meets every kind of token in every order.
  static const char kAlphabet[] = "{}\\\\\\'*abcdefinpqrtuvx0123456789- ;\r\n\x00\x7f\x80\xe9\xff";
  // The length is given because the alphabet holds a NUL itself; the - 1 leaves out the one that
  // ends the literal. The backslash is in it three times, so control words come up more often.
  const QByteArray alphabet(kAlphabet, sizeof(kAlphabet) - 1);
  // A fixed seed repeats the same rounds on every run with the same standard library; how the
  // distributions use the generator may differ between libraries.
  std::mt19937 random(20261216);
  const WarningRecorder warnings;
  for (int round = 0; round < 300; ++round) {
    // The header stands outside the random part, so the reader has to accept every round, even one
    // of length 0 where the group is never closed.
    QByteArray data = "{\\rtf1 ";
    const int length = std::uniform_int_distribution<int>(0, 3000)(random);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    for (int i = 0; i < length; ++i)
      data += alphabet[pick(random)];
    // Even an empty document counts one character, its closing paragraph mark, which the + 1 below
    // allows for.
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(data, document));
    // Every character shown comes from at least one byte of the input.
    EXPECT_LE(document.characterCount(), data.size() + 1) << round;
    document.setTextWidth(300);
    EXPECT_LT(document.size().height(), 1e7) << round;
  }
  EXPECT_TRUE(warnings.Messages().isEmpty()) << warnings.Messages().join('\n').toStdString();
}

TEST(RtfReader, PlainTextDecoding) {
  EXPECT_EQ(DecodePlainText("caf\xc3\xa9"), u"café"_qs) << "valid UTF-8";
  // E9 opens a three-byte sequence in UTF-8 and a space cannot continue it, so the whole text is
  // taken as windows-1252, where 80 is the euro sign.
  EXPECT_EQ(DecodePlainText("caf\xe9 \x80"), u"café €"_qs) << "otherwise windows-1252";
  // The length is given because every second byte is NUL. FF FE marks the low byte as first, so 68
  // 00 is "h".
  EXPECT_EQ(DecodePlainText(QByteArray("\xff\xfeh\0i\0", 6)), u"hi"_qs) << "UTF-16 with BOM";
  EXPECT_EQ(DecodePlainText("\xef\xbb\xbfhi"), u"hi"_qs) << "UTF-8 with BOM";
}

TEST(RtfReader, LoadingFilesIntoAView) {
  QTextEdit view;
  // The view's text changes once, not once a run: each change is told to
  // a screen reader.
  int changes = 0;
  // Connected before the first load and checked before the second, so the count covers one load
  // only.
  QObject::connect(&view, &QTextEdit::textChanged, [&changes] { ++changes; });
  LoadRichTextFile(QStringLiteral(GYRE_SOURCE_DIR "/resources/Gyre.rtf"), view);
  EXPECT_GT(view.document()->blockCount(), 20) << "the shipped help text";
  EXPECT_LE(changes, 1);
  // The same view is used again: the new text must replace the help text, not follow it.
  LoadRichTextFile(FixturePath("wordpad.rtf"), view);
  EXPECT_TRUE(view.toPlainText().startsWith("Heading"));
  EXPECT_TRUE(IsBold(FormatOf(*view.document(), "Heading")));
  EXPECT_EQ(view.textCursor().position(), 0) << "shown from the top";

  // A file that is not RTF is shown as it is, whatever its name.
  testdata::TempDir folder;
  // The plain text gets an .rtf name on purpose, to show that the content decides and not the
  // ending.
  const QString helpFile = QString::fromStdString(folder.File("Gyre.rtf"));
  ASSERT_TRUE(QFile::copy(FixturePath("plain.txt"), helpFile));
  LoadRichTextFile(helpFile, view);
  EXPECT_EQ(view.toPlainText(),
            u"Just plain text.\nSecond line with café and {braces} and \\backslash.\n"_qs);
  // The view held a bold heading before, and its format must not carry over to the plain text.
  EXPECT_FALSE(IsBold(FormatOf(*view.document(), "Just")));
}

// The message is one sentence naming the file and its folder. A named pipe
// is refused before it is opened: opening it would wait for a writer.
TEST(RtfReader, FilesThatCannotBeReadRaiseAnInOutErrorAndLeaveTheViewEmpty) {
  testdata::TempDir folder;
  const std::string where = " in the folder " + folder.Path().string() + ": ";
  // A folder with a file's name; making it must succeed, or the case would test a missing file
  // instead.
  ASSERT_TRUE(QDir(QString::fromStdString(folder.Path().string())).mkdir("Gyre.rtf"));
  ASSERT_EQ(mkfifo(folder.File("pipe.rtf").c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {"missing.rtf", "Cannot open \"missing.rtf\"" + where + "no such file or directory."},
      {"Gyre.rtf", "Cannot open \"Gyre.rtf\"" + where + "it is a folder, not a file."},
      {"pipe.rtf", "Cannot open \"pipe.rtf\"" + where + "it is not a regular file."},
  };
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    QTextEdit view;
    // Old text in the view makes the last check mean something: a failed load has to clear it.
    view.setPlainText("old text");
    try {
      LoadRichTextFile(QString::fromStdString(folder.File(name)), view);
      // Reached only when nothing was thrown. It records the failure and goes on, so the view is
      // checked in either case.
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.what(), message);
    }
    EXPECT_TRUE(view.toPlainText().isEmpty());
  }
}

} // namespace
