#pragma once
// Saved games on disk, as the player meets them: the desktop's file
// dialogs (the last folder remembered in the data file), reading a game
// with every fault told in a message naming the file and the line, and
// writing one.
#include "session/SavedGame.h"
#include "store/GameFile.h"

#include <QPoint>

#include <optional>
#include <string>

class QWidget;
class TPlayerFolder;

// The file extension of saved games, without the dot.
inline constexpr const char* GameFileExtension = "gyrandel";

// Asks where to save, suggesting `name` (the extension is added); empty
// when the player cancelled.
std::string AskSaveFile(QWidget* parent, TPlayerFolder& folder, const std::string& name);
// Asks which game to open; empty when the player cancelled.
std::string AskOpenFile(QWidget* parent, TPlayerFolder& folder);

// The game in the file, checked whole; nothing, after a message at
// `anchor`, when it cannot be read or is no game to open.
std::optional<TSavedGame> ReadGameFile(const QPoint& anchor, const std::string& file);
// Writes the game; false, after a message at `anchor`, when that failed.
bool WriteGameFile(const QPoint& anchor, const std::string& file, const TSavedGame& game);
