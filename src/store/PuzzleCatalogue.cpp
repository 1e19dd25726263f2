#include "store/PuzzleCatalogue.h"

#include "model/Board.h"
#include "model/BoardKinds.h"
#include "store/Catalogue.h"
#include "text/Strings.h"

#include <algorithm>
#include <vector>

namespace {

// "4x6" for level 1; only valid levels are ever captioned.
std::string SizeText(int level) {
  const TGridSize size = GridSize(level);
  return IntToStr(size.Rows) + "x" + IntToStr(size.Cols);
}

// Kinds and levels are numbered without gaps; the catalogue is walked until
// the first entry that is not valid, with a generous bound.
constexpr int CatalogueBound = 100;

} // namespace

void GetLevelInfo(int kind, int level, TLevel& info) {
  info = TLevel{};
  if (kind < 1 || kind > KindCount) return;
  info.Valid = level >= 1 && level <= LevelCount;
  const std::string& text = Gyre::PuzzleText(kind);
  info.Name = ExtractWord(2, text, "~");
  info.Group = ExtractWord(1, text, "~");
  if (info.Valid) info.Caption = info.Name + " " + SizeText(level);
}

void ListGroups(std::string& list) {
  list.clear();
  std::vector<std::string> seen;
  TLevel info;
  for (int k = 1; k <= CatalogueBound; ++k) {
    GetLevelInfo(k, 1, info);
    if (!info.Valid) break;
    if (std::find(seen.begin(), seen.end(), info.Group) != seen.end()) continue;
    seen.push_back(info.Group);
    list += info.Group + ",";
  }
  if (!list.empty()) list.pop_back();
}

void ListGroupPuzzles(const std::string& group, std::string& list) {
  list.clear();
  TLevel info;
  for (int k = 1; k <= CatalogueBound; ++k) {
    GetLevelInfo(k, 1, info);
    if (!info.Valid) break;
    for (int l = 1; l <= CatalogueBound; ++l) {
      GetLevelInfo(k, l, info);
      if (!info.Valid) break;
      if (info.Group == group) list += IntToStr(k) + "," + IntToStr(l) + ";";
    }
  }
  if (!list.empty()) list.pop_back();
}
