#include "store/DataFile.h"

#include "store/FileLock.h"
#include "store/FileReplace.h"
#include "text/Errors.h"
#include "text/Strings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

#ifndef GYRE_CIPHER_MASK
#error "GYRE_CIPHER_MASK must be set by the build"
#endif
#ifndef GYRE_CHECK_TEXT
#error "GYRE_CHECK_TEXT must be set by the build"
#endif

const std::string TEncriptor::CheckText = GYRE_CHECK_TEXT;

namespace {

constexpr unsigned char CipherMask = GYRE_CIPHER_MASK;
constexpr std::size_t StoredLineLength = 80;
constexpr const char* LineEnd = "\r\n";

std::string EntryName(const std::string& line) {
  const auto eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

// Index of the first entry with that name (any letter case), or -1.
int FindEntry(const std::vector<std::string>& entries, const std::string& name) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].find('=') != std::string::npos && SameTextAscii(EntryName(entries[i]), name))
      return static_cast<int>(i);
  return -1;
}

std::string ValueOf(const std::vector<std::string>& entries, const std::string& name) {
  const int i = FindEntry(entries, name);
  if (i < 0) return {};
  const std::string& line = entries[static_cast<std::size_t>(i)];
  return TrimBlanks(std::string_view(line).substr(line.find('=') + 1));
}

bool HoldsCheckEntry(const std::vector<std::string>& entries) {
  return ValueOf(entries, TEncriptor::CheckText) == TEncriptor::CheckText;
}

// Gives the first entry of that name the value, or appends the entry when
// none has the name; answers whether the entries changed. An equal stored
// text (untrimmed) is no change.
bool PutEntry(std::vector<std::string>& entries, const std::string& name,
              const std::string& value) {
  const int i = FindEntry(entries, name);
  const std::string line = name + "=" + value;
  if (i < 0) {
    entries.push_back(line);
    return true;
  }
  std::string& stored = entries[static_cast<std::size_t>(i)];
  if (stored.substr(stored.find('=') + 1) == value) return false;
  stored = line;
  return true;
}

// Gives the entry the value the rule answers for its present one (empty
// removes every entry of that name); answers whether the entries changed.
bool CombineEntry(std::vector<std::string>& entries, const std::string& name,
                  const std::function<std::string(const std::string&)>& combine) {
  const std::string value = combine(ValueOf(entries, name));
  if (!value.empty()) return PutEntry(entries, name, value);
  return std::erase_if(entries, [&name](const std::string& line) {
           return line.find('=') != std::string::npos && SameTextAscii(EntryName(line), name);
         }) > 0;
}

// One sentence naming the file as the user knows it and, apart, its
// folder, so that a fault of the folder (read-only, full) is plain to see:
//   Cannot save "Gyre.dat" in the folder /home/ann/games: permission denied.
std::string Failure(const std::string& action, const std::string& fileName, std::string reason) {
  std::error_code ec;
  fs::path path = fs::absolute(fileName, ec);
  if (ec) path = fileName;
  path = path.lexically_normal();
  if (!reason.empty()) reason[0] = AsciiLower(reason[0]);
  return "Cannot " + action + " \"" + path.filename().string() + "\" in the folder " +
         path.parent_path().string() + ": " + reason + ".";
}

std::string NotAFileReason(const fs::file_status& status) {
  return fs::is_directory(status) ? "it is a folder, not a file" : "it is not a regular file";
}

// Lines end at CR, LF or CR LF; a final line end adds no empty line, and
// the text stops at the first NUL.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t i = 0;
  const std::size_t end = std::min(text.find('\0'), text.size());
  while (i < end) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      if (c == '\r' && i + 1 < end && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
    ++i;
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

// The real file holds about a hundred short entries (some tens of KB).
// Anything far larger is not a data file, and reading and deciphering it
// whole would stall the start for minutes or exhaust the memory.
constexpr std::uintmax_t MaxFileSize = 4u << 20;

std::string ReadWholeFile(const std::string& fileName) {
  // A pipe or a device in the file's place would block or never end.
  std::error_code ec;
  const auto status = fs::status(fileName, ec);
  if (ec) throw EInOutError(Failure("read", fileName, ec.message()));
  if (!fs::is_regular_file(status))
    throw EInOutError(Failure("read", fileName, NotAFileReason(status)));
  const std::uintmax_t size = fs::file_size(fileName, ec);
  if (ec) throw EInOutError(Failure("read", fileName, ec.message()));
  if (size > MaxFileSize)
    throw EInOutError(Failure("read", fileName, "it is too large for a data file"));
  bool opened = false;
  auto content = ReadUpTo(fileName, MaxFileSize + 1, opened);
  if (!opened) throw EInOutError(Failure("open", fileName, std::strerror(errno)));
  if (!content) throw EInOutError(Failure("read", fileName, "the system reported a read error"));
  // It grew past the bound since its size was asked.
  if (content->size() > MaxFileSize)
    throw EInOutError(Failure("read", fileName, "it is too large for a data file"));
  return std::move(*content);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines)
    text += line + LineEnd;
  return text;
}

// Writes the new content beside the file and renames it over the old one
// (store/FileReplace.h). The caller holds the file's lock, so no other save
// uses the temporary file meanwhile. Errors name the data file, which the
// user knows, never the temporary one.
void ReplaceFileContent(const std::string& fileName, const std::string& content) {
  const fs::path target(fileName);
  auto failure = [&fileName](const std::string& reason) {
    return EInOutError(Failure("save", fileName, reason));
  };
  std::error_code ec;
  const auto status = fs::status(target, ec);
  if (ec) throw failure(ec.message());
  if (!fs::is_regular_file(status)) throw failure(NotAFileReason(status));
  // A file without write permission stays as it is, even for a user whom
  // the system would let replace it.
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
    throw failure("the file is read-only");

  const std::string reason = ReplaceFile(target, content, status.permissions());
  if (!reason.empty()) throw failure(reason);
}

} // namespace

TEncriptor::TEncriptor(std::string fileName, bool enciphered)
    : fileName_(std::move(fileName)), enciphered_(enciphered) {
  std::error_code ec;
  if (fs::exists(fileName_, ec)) entries_ = ReadFile();
  loaded_ = HoldsCheckEntry(entries_);
}

TEncriptor::~TEncriptor() {
  try {
    Save(false);
  } catch (const std::exception&) {
    // Nothing is left to report to at this point; the file keeps its
    // last good content.
  }
}

char TEncriptor::MaskByte(char byte) {
  return static_cast<char>(static_cast<unsigned char>(byte) ^ CipherMask);
}

std::string TEncriptor::EncodeHex(const std::string& text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text)
    out += IntToHex(static_cast<unsigned char>(MaskByte(c)), 2);
  return out;
}

std::string TEncriptor::DecodeHex(const std::string& text) {
  std::string out;
  out.reserve(text.size() / 2 + 1);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int value = HexToInt(std::string_view(text).substr(i, 2));
    out += MaskByte(static_cast<char>(value & 0xFF));
  }
  return out;
}

std::string TEncriptor::Encipher(const std::vector<std::string>& lines) {
  const std::string stream = EncodeHex(EncodeHex(JoinLines(lines)));
  std::string stored;
  stored.reserve(stream.size() + stream.size() / StoredLineLength * 2 + 2);
  std::size_t pending = 0;
  for (std::size_t k = 0; k < stream.size(); ++k) {
    stored += static_cast<char>(static_cast<unsigned char>(stream[k]) + k % 10);
    if (++pending == StoredLineLength || k + 1 == stream.size()) {
      stored += LineEnd;
      pending = 0;
    }
  }
  return stored;
}

std::vector<std::string> TEncriptor::Decipher(const std::string& stored) {
  // Line ends are dropped and empty lines skipped: the shift runs over the
  // joined stream, not per line.
  std::string stream;
  stream.reserve(stored.size());
  for (char c : stored)
    if (c != '\r' && c != '\n') stream += c;
  for (std::size_t k = 0; k < stream.size(); ++k)
    stream[k] = static_cast<char>(static_cast<unsigned char>(stream[k]) - k % 10);
  return SplitLines(DecodeHex(DecodeHex(stream)));
}

std::vector<std::string> TEncriptor::ReadFile() const {
  const std::string content = ReadWholeFile(fileName_);
  return enciphered_ ? Decipher(content) : SplitLines(content);
}

void TEncriptor::WriteFile(bool wholeContent) {
  // Held from reading the file's current content until the new one is in
  // place, so that two saves never interleave: each sees what the other
  // wrote, and they never share the temporary file.
  std::optional<TFileLock> lock;
  try {
    lock.emplace(fileName_);
  } catch (const std::system_error& e) {
    throw EInOutError(Failure("save", fileName_, e.code().message()));
  }
  // The store never creates its data file.
  if (!lock->Exists()) return;
  std::vector<std::string> written = wholeContent ? entries_ : MergeWithFile();
  ReplaceFileContent(fileName_, enciphered_ ? Encipher(written) : JoinLines(written));
  entries_ = std::move(written);
}

std::vector<std::string> TEncriptor::MergeWithFile() const {
  std::vector<std::string> merged = ReadFile();
  // This store read a valid file, and the file is valid no more: someone
  // put something else there (another version of the file, a damaged
  // copy). Writing this store's entries over it would destroy it unseen,
  // so the save fails instead and the change stays unsaved, to be reported
  // like any other failed save. A store that never read a valid file (the
  // plain format, or a file invalid from the start) merges over whatever
  // lines the file holds, as it would have written them whole before.
  if (loaded_ && !HoldsCheckEntry(merged))
    throw EInOutError(Failure("save", fileName_, "the file there is no longer a valid data file"));
  for (const auto& [name, value] : changes_)
    PutEntry(merged, name, value);
  // The rules last, over the values the file holds and this store's plain
  // writes: each combines with what another copy saved meanwhile.
  for (const auto& [name, combine] : merges_)
    CombineEntry(merged, name, combine);
  return merged;
}

bool TEncriptor::Save(bool force) {
  if (!force && !modified_) return false;
  // Raises EInOutError and leaves Modified and the changes as they were on
  // failure, so that the next save tries again.
  WriteFile(force || replaced_);
  modified_ = false;
  replaced_ = false;
  changes_.clear();
  merges_.clear();
  return true;
}

std::string TEncriptor::ReadString(const std::string& name) const {
  return ValueOf(entries_, name);
}

int TEncriptor::ReadInteger(const std::string& name) const {
  const std::string text = ReadString(name);
  return text.empty() ? 0 : StrToInt(text);
}

bool TEncriptor::ReadBool(const std::string& name) const { return ReadString(name) == "1"; }

void TEncriptor::WriteString(const std::string& name, const std::string& value) {
  if (!PutEntry(entries_, name, value)) return;
  changes_.emplace_back(name, value);
  modified_ = true;
}

void TEncriptor::WriteMerged(const std::string& name,
                             std::function<std::string(const std::string& present)> combine) {
  CombineEntry(entries_, name, combine);
  merges_.emplace_back(name, std::move(combine));
  // Even a rule that changes nothing here may change the file's value,
  // which another copy may have saved since this one read it.
  modified_ = true;
}

void TEncriptor::WriteInteger(const std::string& name, int value) {
  WriteString(name, IntToStr(value));
}

void TEncriptor::WriteBool(const std::string& name, bool value) {
  WriteString(name, value ? "1" : "0");
}

void TEncriptor::SetEntries(std::vector<std::string> lines) {
  entries_ = std::move(lines);
  replaced_ = true;
  modified_ = true;
}
