#pragma once
// Saved-game files on disk: the one reader and the one writer behind Save
// game, Open game and the game kept for the next start. Reading is bounded
// (a file far larger than any game is refused before it is read whole) and
// checked whole; writing replaces the file whole (store/FileReplace.h).
#include "session/SavedGame.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

// A file that could not be read at all: the system's reason.
struct TFileReadError {
  std::string Reason;
};

// The game in the file; or why the file's text is no game to open; or why
// the file could not be read.
using TGameFileRead = std::variant<TSavedGame, TSavedGameError, TFileReadError>;

// Reads and checks the game in `file`. With `text`, the file's text as read
// goes there too (empty when it could not be read).
TGameFileRead ReadSavedGameFile(const std::filesystem::path& file, std::string* text = nullptr);

// What a saved game's file may be read by: its owner, and others too,
// since a player may hand a game on.
inline constexpr std::filesystem::perms SharedGamePermissions =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::others_read;

// Writes the game into `file`; answers the reason when that failed, an
// empty text otherwise.
std::string WriteSavedGameFile(const std::filesystem::path& file, const TSavedGame& game,
                               std::filesystem::perms permissions = SharedGamePermissions);
// The same for a game already written as text (WriteSavedGame).
std::string WriteSavedGameText(const std::filesystem::path& file, std::string_view text,
                               std::filesystem::perms permissions);

// The reason a read failed, as the player reads it in a message: the
// fault of the text with its line, or the system's reason. Empty for a
// game that read.
std::string SavedGameFaultText(const TSavedGameError& error);
std::string ReadFailureText(const TGameFileRead& read);
