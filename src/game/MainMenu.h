#pragma once
// The main window's menu bar: the Game and Help menus, each item named like
// its object with its shortcut keys, and their captions from the data file.
class TPuz1;

// Makes the menus and fills the window's item members; the items that act
// on a game in progress start disabled.
void CreateMainMenu(TPuz1& window);
// Sets every caption from the texts of the data file.
void SetMainMenuCaptions(TPuz1& window);
