#pragma once
// Program-wide values copied from the data file at start-up, each named
// like its entry, and the routines that open the store and fill them.
#include "model/Scrambler.h"
#include "store/DataFile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Gyre {

// The one store over "Gyre.dat".
inline std::unique_ptr<TEncriptor> Store;
inline const char* const DataFileName = "Gyre.dat";

// Layout and tuning numbers, read once. RNDPERCENT and RNDCOEFICIENT,
// read with them, are kept with the scrambler (model/Scrambler.h).
inline int BORDERSIZE = 0;
inline bool GROUPINGMENU = false;
inline int BPHEIGHT = 0;
inline int BTNLEFT = 0;
inline int BTNHEIGHT = 0;
inline int BTNWIDTH = 0;
inline int HLPWNDWDTH = 0;
inline int HLPWNDHGHT = 0;
inline int DUALMSGSTRGHGT = 0;
inline int TURNHINTCOUNT = 0;
inline int HLPWND_KX = 0;
inline int HLPWND_KY = 0;

// User-interface texts, read once.
inline std::string OPENTTL, ALTINETTL, PRIMINETTL, HINTTTL;
inline std::string PUZZLE1, PUZZLE2, PUZZLE3, PUZZLE4, PUZZLE5, PUZZLE6, PUZZLE7, PUZZLE8;
inline std::string GAMEITM, NEWGAMEITM, SELGAMEITM, OPTIONSITM, EXITITM, HLPITM, HLPCNTITM,
    ABOUTITM;
inline std::string AUTHORID, HOMEID, WEBID, EMAILID, VERSIONID;
inline std::string STEPTTL, DELAYTTL;
inline std::string MESSAGETTL, CONFIRMTTL, IDEAMSGTTL, HLPCAPTION, ABOUTCAPTION, OPTIONSCAPTION;
inline std::string OKTTL, YESTTL, CANCELTTL, NOTTL, HELPTTL;
inline std::string SPEEDGRPN, WINPOSGRPN, RSTLSTGRPN, WINPOSITMS;
inline std::string SUCCESSTXT, NEWGAMHINT, NEWGAMETXT, TURNTEXT, ASSTEXT, RANDTXT, DEFAHINT;

// Texts added after the first release. A player's data file is copied once
// and then kept, so it may not hold them: a missing or empty entry takes
// the built-in default (DefaultText) and is no error.
inline std::string UNDOITM, REDOITM;
inline std::string SHOWMOVEITM, SOLVEITM, SHOWLEFTTXT, SHOWRIGHTTXT, THINKTXT, SOLVINGTXT,
    SOLVEDTXT;
// A move on show as the keys play it (Enter for the left button,
// Shift+Enter for the right one), for a player using the keys.
inline std::string SHOWLEFTKEYTXT, SHOWRIGHTKEYTXT;
// Under the placement choices where the desktop alone places windows.
inline std::string WINPOSDESKTXT;
// Restart, game numbers, saving and opening games. "%1" and "%2" stand for
// what the program fills in (a number, a file name, a line, a reason).
inline std::string RESTARTITM, GAMENUMITM, SAVEGAMEITM, OPENGAMEITM;
inline std::string GAMENUMCAPTION, GAMENUMTXT, COPYTTL;
inline std::string NUMBADTXT, NUMSHAPETXT, NUMPUZZLETXT, NUMSIZETXT, NUMGAMETXT, NUMCHECKTXT;
inline std::string SAVEGAMECAPTION, OPENGAMECAPTION, GAMEFILTER, GAMEFILENAME;
inline std::string OPENFAILTXT, SAVEFAILTXT, LINETXT;
inline std::string FILENOTGAME, FILENEWER, FILETOOLARGE, FILETRUNC, FILEBADLINE, FILEPUZZLE,
    FILENUMBER, FILECOLOURS, FILEUNREACH, FILETURN, FILECOUNT, FILEREADTXT;
// Records, the success report's line of moves, time and par.
inline std::string RECORDSITM, RECORDSCAPTION, RECPUZZLETTL, RECWONTTL, RECMOVESTTL, RECPARTTL,
    RECTIMETTL, RECCURRENTTXT, CLEARRECTTL, CLEARRECTXT;
inline std::string SCORETXT, WITHHELPTXT, PARTXT, NEWRECORDTXT;
// What cannot be kept, and why ("%1": the system's reason), told once; a
// kept game put aside ("%2": the file it went to).
inline std::string KEEPFAILTXT, RECFAILTXT, SETFAILTXT, PUTASIDETXT;
// Said to a screen reader as play goes on: a turn ("%1" the way it went,
// "%2" the moves), an undo, a redo, a restart ("%1" the moves), a new game
// or board ("%1" the puzzle), a move on show ("%1" its status text, "%2"
// and "%3" its row and column); the ways a ring turns; and what the keys
// do on the board, said when the board is asked about.
inline std::string SAYTURNTXT, SAYSOLVERTXT, SAYUNDOTXT, SAYREDOTXT, SAYRESTARTTXT, SAYNEWGAMETXT,
    SAYBOARDTXT, SAYNEXTTXT;
inline std::string SAYCLOCKTXT, SAYANTICLOCKTXT, SAYONEWAYTXT, SAYOTHERWAYTXT, BOARDDESCTXT;

// The built-in text of a later entry above; empty for any other name.
std::string DefaultText(const std::string& name);
// The later entries above, by name, oldest first.
std::vector<std::pair<const char*, std::string*>> LaterTextEntries();

// The puzzle text of kind 1..8 (group "~" name); empty for other kinds.
const std::string& PuzzleText(int kind);

// Opens Store over the data file in the current folder. Answers false, with
// Store left empty, when the file exists but cannot be read; a missing file
// gives a store that is not Loaded.
bool CreateStore(const std::string& fileName = DataFileName);

// Reads every layout number and text above from Store, in the file's
// documented order. A non-number in a numeric entry raises EConvertError.
void LoadCatalogue();

// What every start of the program does first: CreateStore, then
// LoadCatalogue. False, with Store left empty and nothing read, when the
// data file is missing or unusable; a non-number in a numeric entry raises
// EConvertError as LoadCatalogue does.
bool OpenStoreAndCatalogue(const std::string& fileName = DataFileName);

} // namespace Gyre
