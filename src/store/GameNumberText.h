#pragma once
// What a player reads when a game number does not read: the data file's
// text for the part that is wrong. The desktop's game number dialog and the
// page say the same.
#include "session/GameNumber.h"

#include <string>

// The message for a number that does not read ("" for None).
std::string GameNumberFaultText(TGameNumberFault fault);
