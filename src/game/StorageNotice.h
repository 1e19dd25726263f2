#pragma once
// What the player is told when something that outlives a game cannot be
// kept (the game in progress, the records, the settings), or when a kept
// game that could not be read was put aside: one message of the data
// file's texts, with the system's reason.
#include "session/GameSession.h"

#include <string>

std::string StorageNoticeText(const TStorageNotice& notice);
