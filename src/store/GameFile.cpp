/*
 * Reads and writes saved games on disk and words each failure for the player. A read goes through
 * the bounded file read and then the parser, and ends as one of three variant alternatives, so
 * that a bad text and a failed read stay apart until ReadFailureText turns them into a message.
 * Both writers end in the same whole-file replacement.
 */
#include "store/GameFile.h"

#include "store/Catalogue.h"
#include "store/FileReplace.h"
#include "text/Strings.h"

namespace fs = std::filesystem;

namespace {

// Text of 40 bytes passes unchanged; 41 bytes become the first 37 and three dots, so the result is
// never longer than 40.
std::string Shortened(std::string text) {
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

} // namespace

TGameFileRead ReadSavedGameFile(const fs::path& file, std::string* text) {
  std::string content, error;
  bool tooLarge = false;
  const bool read = ReadBoundedFile(file, MaxSavedGameSize, content, error, tooLarge);
  if (text) *text = read ? content : std::string();
  if (tooLarge) return TSavedGameError{TSavedGameFault::TooLarge, 0, {}};
  if (!read) return TFileReadError{error};
  auto game = ReadSavedGame(content);
  if (auto* fault = std::get_if<TSavedGameError>(&game)) return std::move(*fault);
  return std::get<TSavedGame>(std::move(game));
}

std::string WriteSavedGameFile(const fs::path& file, const TSavedGame& game,
                               fs::perms permissions) {
  return WriteSavedGameText(file, WriteSavedGame(game), permissions);
}

std::string WriteSavedGameText(const fs::path& file, std::string_view text, fs::perms permissions) {
  return ReplaceFile(file, text, permissions);
}

std::string SavedGameFaultText(const TSavedGameError& error) {
  const std::string detail = Shortened(error.Detail);
  std::string reason;
  switch (error.Fault) {
  case TSavedGameFault::NotAGame: reason = Gyre::FILENOTGAME; break;
  case TSavedGameFault::NewerFormat: reason = Gyre::FILENEWER; break;
  case TSavedGameFault::TooLarge: reason = Gyre::FILETOOLARGE; break;
  case TSavedGameFault::Truncated: reason = Gyre::FILETRUNC; break;
  case TSavedGameFault::BadLine: reason = FillIn(Gyre::FILEBADLINE, {detail}); break;
  case TSavedGameFault::NoSuchPuzzle: reason = Gyre::FILEPUZZLE; break;
  case TSavedGameFault::BadNumber: reason = FillIn(Gyre::FILENUMBER, {detail}); break;
  case TSavedGameFault::WrongColours: reason = Gyre::FILECOLOURS; break;
  case TSavedGameFault::Unreachable: reason = Gyre::FILEUNREACH; break;
  case TSavedGameFault::BadTurn: reason = FillIn(Gyre::FILETURN, {detail}); break;
  case TSavedGameFault::BadCount: reason = FillIn(Gyre::FILECOUNT, {detail}); break;
  }
  // Without a line number, as for a file too large, the reason stands alone.
  if (error.Line <= 0) return reason;
  return FillIn(Gyre::LINETXT, {std::to_string(error.Line), reason});
}

std::string ReadFailureText(const TGameFileRead& read) {
  if (const auto* fault = std::get_if<TSavedGameError>(&read)) return SavedGameFaultText(*fault);
  if (const auto* error = std::get_if<TFileReadError>(&read))
    return FillIn(Gyre::FILEREADTXT, {error->Reason});
  return {};
}
