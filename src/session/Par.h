#pragma once
// A game's par: the length of the solver's way from its starting position,
// in single steps, as the move count counts the player's.
#include "solver/Solver.h"

#include <optional>
#include <stop_token>

// None when stopped or when the position cannot be solved.
std::optional<int> ParOf(const TPosition& start, std::stop_token stop = {});
