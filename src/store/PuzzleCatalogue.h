#pragma once
// The puzzle catalogue: each puzzle's group, name and caption from the
// puzzle texts of the data file, and the two lists the puzzle menu is
// built from.
#include <string>

// Catalogue entry of one puzzle at one level.
struct TLevel {
  bool Valid = false;
  std::string Group;
  std::string Name;
  std::string Caption;
};

void GetLevelInfo(int kind, int level, TLevel& info);

// The group names of all kinds, each once in the order of first use,
// separated by ",".
void ListGroups(std::string& list);

// Every puzzle of the group as "kind,level" pairs separated by ";".
void ListGroupPuzzles(const std::string& group, std::string& list);
