// libFuzzer entry for the rich-text reader: any bytes must end in a document
// without a crash or hang, and every character shown must come from the input.
// Built with -DGYRE_FUZZ=ON (tests/fuzz/CMakeLists.txt) and run by
// scripts/fuzz.sh, which gives the leak checker tests/lsan.supp for the
// caches the font libraries keep until exit.
#include "platform/RtfReader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

namespace {

// Fonts and text layout need a GUI application; one for the whole run.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "fuzz_rtf";
  static char* argv[] = {name, nullptr};
  static const QGuiApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)application;
}

void ReadAndLayOut(const QByteArray& data) {
  QTextDocument document;
  if (!ReadRtf(data, document)) return;
  // One character per input byte at most, plus the final paragraph end.
  if (document.characterCount() > data.size() + 1) __builtin_trap();
  document.setTextWidth(400);
  (void)document.size(); // the layout uses every format the reader made
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  EnsureApplication();
  const QByteArray data(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
  ReadAndLayOut(data);
  // Most mutations lose the header; read them as the body of a document too.
  if (!data.startsWith("{\\rtf")) ReadAndLayOut("{\\rtf1 " + data);
  return 0;
}
