#pragma once
// The Select game menu: one item per puzzle, in the data file's groups,
// as submenus or as sections between separators.
#include <functional>

class QMenu;

// Fills `selectGameItem`; choosing an item calls `choose` with its puzzle.
// Items are named "PZ_<kind>_<level>", group submenus "RG_<g>", the
// separators after a kind "SEP_<kind>" and after a group "SPP_<g>".
void BuildPuzzleMenu(QMenu* selectGameItem, bool grouping,
                     const std::function<void(int kind, int level)>& choose);

// Checks the item of the puzzle on the board, and only that one.
void MarkPuzzle(QMenu* selectGameItem, int kind, int level);
