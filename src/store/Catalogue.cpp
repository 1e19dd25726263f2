/*
 * Opens the data file as the global Store and copies its numbers and texts into the global
 * variables that the rest of the program reads. OpenStoreAndCatalogue runs the two steps in order
 * and lets LoadCatalogue start only on a store that passed its check entry. Texts come from two
 * tables pairing an entry name with a reference to its variable: the table inside LoadCatalogue
 * takes what the file holds, while LaterTexts also carries a fallback for entries that are missing
 * or empty. DefaultText and LaterTextEntries expose that second table to callers, and PuzzleText
 * picks a loaded puzzle text by number.
 */
#include "store/Catalogue.h"

#include "text/Errors.h"

namespace Gyre {

// Returns a reference to the global itself, not a copy, so a reference kept by a caller shows the
// new text after another LoadCatalogue.
const std::string& PuzzleText(int kind) {
  // Static because the function returns a reference: a plain local would be gone by the time the
  // caller read it.
  static const std::string none;
  const std::string* texts[] = {&PUZZLE1, &PUZZLE2, &PUZZLE3, &PUZZLE4,
                                &PUZZLE5, &PUZZLE6, &PUZZLE7, &PUZZLE8};
  // Kinds count from 1 and the array from 0, so kind 8 reads texts[7]. The range test comes first,
  // so kinds 0 and 9 give the empty text and never index the array.
  return kind >= 1 && kind <= 8 ? *texts[kind - 1] : none;
}

namespace {

// One row ties an entry's name to the global it fills and to its built-in text. A new later text
// needs its variable in the header and a row here; without the row it is neither loaded nor given
// a default.
struct LaterText {
  const char* name;
  // A reference, so LoadCatalogue can assign the global through a row even though the table is
  // const.
  std::string& value;
  const char* fallback;
};

// Newest last; the defaults are the shipped texts.
const LaterText LaterTexts[] = {
    {"UNDOITM", UNDOITM, "&Undo move"},
    {"REDOITM", REDOITM, "&Redo move"},
    {"SHOWMOVEITM", SHOWMOVEITM, "Show a &move"},
    {"SOLVEITM", SOLVEITM, "Sol&ve"},
    {"SHOWLEFTTXT", SHOWLEFTTXT, "Next: the left button on this ring"},
    {"SHOWRIGHTTXT", SHOWRIGHTTXT, "Next: the right button on this ring"},
    {"THINKTXT", THINKTXT, "Looking for a move..."},
    {"SOLVINGTXT", SOLVINGTXT, "Solving... Esc or a click stops"},
    {"SOLVEDTXT", SOLVEDTXT, "Solved by the computer.~Try the next one yourself!"},
    {"SHOWLEFTKEYTXT", SHOWLEFTKEYTXT, "Next: Enter on this ring"},
    {"SHOWRIGHTKEYTXT", SHOWRIGHTKEYTXT, "Next: Shift+Enter on this ring"},
    {"WINPOSDESKTXT", WINPOSDESKTXT, "Here the desktop places the window itself."},
    {"RESTARTITM", RESTARTITM, "Res&tart game"},
    {"GAMENUMITM", GAMENUMITM, "Game num&ber..."},
    {"SAVEGAMEITM", SAVEGAMEITM, "Save g&ame..."},
    {"OPENGAMEITM", OPENGAMEITM, "Op&en game..."},
    {"GAMENUMCAPTION", GAMENUMCAPTION, "Game number"},
    {"GAMENUMTXT", GAMENUMTXT,
     "The number of this game lays out the same board anywhere. Type or paste another to play that "
     "game."},
    {"COPYTTL", COPYTTL, "&Copy"},
    {"NUMBADTXT", NUMBADTXT, "\"%1\" is not a game number."},
    {"NUMSHAPETXT", NUMSHAPETXT,
     "A game number is four parts joined by dashes, as in 4-2-58213-8."},
    {"NUMPUZZLETXT", NUMPUZZLETXT, "Its first part names the puzzle, from 1 to 8."},
    {"NUMSIZETXT", NUMSIZETXT, "Its second part names the size, from 1 to 3."},
    {"NUMGAMETXT", NUMGAMETXT, "Its third part is the game, from 1 to 999999."},
    {"NUMCHECKTXT", NUMCHECKTXT, "Its last digit does not match the others: it was mistyped."},
    {"SAVEGAMECAPTION", SAVEGAMECAPTION, "Save game"},
    {"OPENGAMECAPTION", OPENGAMECAPTION, "Open game"},
    {"GAMEFILTER", GAMEFILTER, "Gyrandel games (*.gyrandel)"},
    {"GAMEFILENAME", GAMEFILENAME, "Gyrandel game"},
    {"OPENFAILTXT", OPENFAILTXT, "Cannot open the game \"%1\"."},
    {"SAVEFAILTXT", SAVEFAILTXT, "Cannot save the game \"%1\"."},
    {"LINETXT", LINETXT, "Line %1: %2"},
    {"FILENOTGAME", FILENOTGAME, "it is not a game saved by Gyrandel."},
    {"FILENEWER", FILENEWER, "it was saved by a later version of Gyrandel."},
    {"FILETOOLARGE", FILETOOLARGE, "it is far larger than any saved game."},
    {"FILETRUNC", FILETRUNC, "it ends before the game does."},
    {"FILEBADLINE", FILEBADLINE, "this is not what belongs here: %1"},
    {"FILEPUZZLE", FILEPUZZLE, "there is no such puzzle."},
    {"FILENUMBER", FILENUMBER, "the game number is wrong: %1"},
    {"FILECOLOURS", FILECOLOURS, "these are not the pieces of this board."},
    {"FILEUNREACH", FILEUNREACH, "no turns can lead to this position."},
    {"FILETURN", FILETURN, "this turn names no centre of the board: %1"},
    {"FILECOUNT", FILECOUNT, "this count does not match the game: %1"},
    {"FILEREADTXT", FILEREADTXT, "it cannot be read: %1."},
    {"RECORDSITM", RECORDSITM, "Re&cords..."},
    {"RECORDSCAPTION", RECORDSCAPTION, "Records"},
    {"RECPUZZLETTL", RECPUZZLETTL, "Puzzle"},
    {"RECWONTTL", RECWONTTL, "Won"},
    {"RECMOVESTTL", RECMOVESTTL, "Fewest moves"},
    {"RECPARTTL", RECPARTTL, "Par"},
    {"RECTIMETTL", RECTIMETTL, "Shortest time"},
    {"RECCURRENTTXT", RECCURRENTTXT, "the puzzle on the board"},
    {"CLEARRECTTL", CLEARRECTTL, "C&lear records"},
    {"CLEARRECTXT", CLEARRECTXT,
     "Clear every record?~Games won, fewest moves and times start again."},
    {"SCORETXT", SCORETXT, "%1 moves in %2"},
    {"WITHHELPTXT", WITHHELPTXT, "with help"},
    {"PARTXT", PARTXT, "the computer's way: %1 moves"},
    {"NEWRECORDTXT", NEWRECORDTXT, "A new record!"},
    {"KEEPFAILTXT", KEEPFAILTXT,
     "The game in progress cannot be kept: %1.~Play goes on, but the game will not come back if "
     "the program is ended."},
    {"RECFAILTXT", RECFAILTXT,
     "The records cannot be stored: %1.~Play goes on; your wins are stored once the data file "
     "can be written again."},
    {"SETFAILTXT", SETFAILTXT,
     "The settings cannot be stored: %1.~Play goes on; they are stored once the data file can be "
     "written again."},
    {"PUTASIDETXT", PUTASIDETXT,
     "The game cut short last time cannot be brought back: %1.~It was put aside as \"%2\"."},
    {"SAYTURNTXT", SAYTURNTXT, "Turned %1. Moves: %2."},
    {"SAYSOLVERTXT", SAYSOLVERTXT, "The computer turned %1. Moves: %2."},
    {"SAYUNDOTXT", SAYUNDOTXT, "Undone. Moves: %1."},
    {"SAYREDOTXT", SAYREDOTXT, "Redone. Moves: %1."},
    {"SAYRESTARTTXT", SAYRESTARTTXT, "Restarted. Moves: %1."},
    {"SAYNEWGAMETXT", SAYNEWGAMETXT, "New game: %1. Moves: %2."},
    {"SAYBOARDTXT", SAYBOARDTXT, "%1. Press F2 to start a new game."},
    {"SAYNEXTTXT", SAYNEXTTXT, "%1, row %2, column %3."},
    {"SAYCLOCKTXT", SAYCLOCKTXT, "clockwise"},
    {"SAYANTICLOCKTXT", SAYANTICLOCKTXT, "anticlockwise"},
    {"SAYONEWAYTXT", SAYONEWAYTXT, "one way"},
    {"SAYOTHERWAYTXT", SAYOTHERWAYTXT, "the other way"},
    {"BOARDDESCTXT", BOARDDESCTXT,
     "Arrow keys choose a ring. Enter turns it as the left button does, Shift+Enter as the right "
     "one."},
};

} // namespace

// Searches the table in order and compares names exactly, letter case included, unlike the store's
// own lookup, which ignores case. It answers the built-in text even when the data file supplied a
// different one.
std::string DefaultText(const std::string& name) {
  for (const LaterText& text : LaterTexts)
    if (name == text.name) return text.fallback;
  return {};
}

// The pointers lead to the live globals, so writing through one changes the text the program
// shows. They and the names stay valid for the whole run; the vector is built anew on each call.
std::vector<std::pair<const char*, std::string*>> LaterTextEntries() {
  std::vector<std::pair<const char*, std::string*>> entries;
  for (const LaterText& text : LaterTexts)
    entries.emplace_back(text.name, &text.value);
  return entries;
}

bool CreateStore(const std::string& fileName) {
  try {
    // The new store is fully constructed, file read included, before it replaces the one Store
    // held. If the constructor throws, the assignment never happens and Store still holds its
    // earlier value.
    Store = std::make_unique<TEncriptor>(fileName, true);
    // True does not mean the data is usable: for a missing file the constructor reads nothing and
    // throws nothing, so callers must also ask Loaded.
    return true;
  } catch (const EInOutError&) {
    // Drops a store left from an earlier call, so that false always comes with an empty Store.
    // Exceptions other than EInOutError pass through and skip this.
    Store.reset();
    return false;
  }
}

void LoadCatalogue() {
  // Store is dereferenced unchecked, so CreateStore must have succeeded before this runs.
  const TEncriptor& s = *Store;
  // A missing or empty numeric entry reads as 0 and raises nothing. The numbers are read ahead of
  // the texts, so a malformed one stops the load with the earlier numbers already assigned and no
  // text touched.
  BORDERSIZE = s.ReadInteger("BORDERSIZE");
  RNDPERCENT = s.ReadInteger("RNDPERCENT");
  // Only the exact value 1 turns this on; anything else, a missing entry included, reads as false.
  GROUPINGMENU = s.ReadBool("GROUPINGMENU");
  RNDCOEFICIENT = s.ReadInteger("RNDCOEFICIENT");
  BPHEIGHT = s.ReadInteger("BPHEIGHT");
  BTNLEFT = s.ReadInteger("BTNLEFT");
  BTNHEIGHT = s.ReadInteger("BTNHEIGHT");
  BTNWIDTH = s.ReadInteger("BTNWIDTH");
  HLPWNDWDTH = s.ReadInteger("HLPWNDWDTH");
  HLPWNDHGHT = s.ReadInteger("HLPWNDHGHT");
  DUALMSGSTRGHGT = s.ReadInteger("DUALMSGSTRGHGT");
  TURNHINTCOUNT = s.ReadInteger("TURNHINTCOUNT");
  HLPWND_KX = s.ReadInteger("HLPWND_KX");
  HLPWND_KY = s.ReadInteger("HLPWND_KY");

  // Like LaterText but without a fallback.
  struct TextEntry {
    const char* name;
    std::string& value;
  };
  const TextEntry texts[] = {
      {"OPENTTL", OPENTTL},
      {"ALTINETTL", ALTINETTL},
      {"PRIMINETTL", PRIMINETTL},
      {"HINTTTL", HINTTTL},
      {"PUZZLE1", PUZZLE1},
      {"PUZZLE2", PUZZLE2},
      {"PUZZLE3", PUZZLE3},
      {"PUZZLE4", PUZZLE4},
      {"PUZZLE5", PUZZLE5},
      {"PUZZLE6", PUZZLE6},
      {"PUZZLE7", PUZZLE7},
      {"PUZZLE8", PUZZLE8},
      {"GAMEITM", GAMEITM},
      {"NEWGAMEITM", NEWGAMEITM},
      {"SELGAMEITM", SELGAMEITM},
      {"OPTIONSITM", OPTIONSITM},
      {"EXITITM", EXITITM},
      {"HLPITM", HLPITM},
      {"HLPCNTITM", HLPCNTITM},
      {"ABOUTITM", ABOUTITM},
      {"AUTHORID", AUTHORID},
      {"HOMEID", HOMEID},
      {"WEBID", WEBID},
      {"EMAILID", EMAILID},
      {"VERSIONID", VERSIONID},
      {"STEPTTL", STEPTTL},
      {"DELAYTTL", DELAYTTL},
      {"MESSAGETTL", MESSAGETTL},
      {"CONFIRMTTL", CONFIRMTTL},
      {"IDEAMSGTTL", IDEAMSGTTL},
      {"HLPCAPTION", HLPCAPTION},
      {"ABOUTCAPTION", ABOUTCAPTION},
      {"OPTIONSCAPTION", OPTIONSCAPTION},
      {"OKTTL", OKTTL},
      {"YESTTL", YESTTL},
      {"CANCELTTL", CANCELTTL},
      {"NOTTL", NOTTL},
      {"HELPTTL", HELPTTL},
      {"SPEEDGRPN", SPEEDGRPN},
      {"WINPOSGRPN", WINPOSGRPN},
      {"RSTLSTGRPN", RSTLSTGRPN},
      {"WINPOSITMS", WINPOSITMS},
      {"SUCCESSTXT", SUCCESSTXT},
      {"NEWGAMHINT", NEWGAMHINT},
      {"NEWGAMETXT", NEWGAMETXT},
      {"TURNTEXT", TURNTEXT},
      {"ASSTEXT", ASSTEXT},
      {"RANDTXT", RANDTXT},
      {"DEFAHINT", DEFAHINT},
  };
  // An entry the file lacks leaves its variable empty here, with no default and no error.
  for (const auto& entry : texts)
    entry.value = s.ReadString(entry.name);
  for (const LaterText& text : LaterTexts) {
    text.value = s.ReadString(text.name);
    // ReadString trims the value, so an entry holding only blanks counts as empty too. With
    // "UNDOITM=" in the file, UNDOITM becomes "&Undo move". The default goes into the variable
    // alone: the store is not modified, so nothing is written back to the file.
    if (text.value.empty()) text.value = text.fallback;
  }
}

bool OpenStoreAndCatalogue(const std::string& fileName) {
  // The order matters: Loaded is asked only after CreateStore has answered true, when Store is
  // sure to hold an object.
  if (!CreateStore(fileName) || !Store->Loaded()) {
    // Needed for the missing or invalid file, where CreateStore succeeded and left a store behind.
    // Nothing has been written to that store yet, so its destructor saves nothing.
    Store.reset();
    return false;
  }
  // An EConvertError raised here leaves this function with Store still open, unlike the false
  // result above.
  LoadCatalogue();
  return true;
}

} // namespace Gyre
