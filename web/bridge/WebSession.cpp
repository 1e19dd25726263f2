/*
 * Translates between a page's plain JS values and the game session. A call checks and converts its
 * arguments, runs the session, and wraps the answer; meanwhile the session reports into events_
 * and keeps its data through store_, and the page fetches those reports afterwards with
 * TakeEvents. The solver functions hold no state: a worker gets a position object, solves it, and
 * the page hands the turns back through OfferPlan. The constructor and the text and menu functions
 * open the data file first, as what they read depends on it.
 */
#include "WebSession.h"

#include "model/RingSense.h"
#include "session/Glide.h"
#include "session/Par.h"
#include "solver/Solver.h"
#include "store/Announcements.h"
#include "store/Catalogue.h"
#include "store/GameFile.h"
#include "store/GameNumberText.h"
#include "store/PuzzleCatalogue.h"
#include "store/Records.h"
#include "store/ReportLine.h"
#include "text/Strings.h"

#include <stdexcept>
#include <variant>

using emscripten::val;

namespace {

// The shipped data file, packed into the module at /Gyre.dat: the texts,
// the hint's count and the scramble settings a game number lays out with.
// Read once, before the first session.
void OpenCatalogue() {
  // The static runs the opening once and remembers its result, so after a false answer later calls
  // throw as well, without reading the file again.
  static const bool opened = Gyre::OpenStoreAndCatalogue("/Gyre.dat");
  if (!opened) throw std::runtime_error("the module's data file cannot be read");
}

val TurnValue(const TTurn& turn) {
  val v = val::object();
  v.set("row", turn.Row);
  v.set("col", turn.Col);
  v.set("advance", turn.Advance);
  return v;
}

// Reads the same three fields that TurnValue writes; the two must change together, since the
// solver's turns go out through one and come back through the other.
TTurn TurnOf(const val& v) {
  return {v["row"].as<int>(), v["col"].as<int>(), v["advance"].as<bool>()};
}

val IntList(const std::vector<int>& values) {
  val list = val::array();
  for (int value : values)
    list.call<void>("push", value);
  return list;
}

std::vector<int> IntsOf(const val& list) {
  std::vector<int> values;
  const int n = list["length"].as<int>();
  for (int i = 0; i < n; ++i)
    values.push_back(list[i].as<int>());
  return values;
}

val PositionValue(const TPosition& position) {
  val v = val::object();
  v.set("rows", position.Rows);
  v.set("cols", position.Cols);
  v.set("colours", IntList(position.Colours));
  val rings = val::array();
  for (const TPositionRing& ring : position.Rings) {
    val r = val::object();
    r.set("row", ring.Row);
    r.set("col", ring.Col);
    r.set("cells", IntList(ring.Cells));
    rings.call<void>("push", r);
  }
  v.set("rings", rings);
  return v;
}

// The inverse of PositionValue, field for field and with the rings in the same order, so a
// position survives the trip to a worker and back.
TPosition PositionOf(const val& v) {
  TPosition position;
  position.Rows = v["rows"].as<int>();
  position.Cols = v["cols"].as<int>();
  position.Colours = IntsOf(v["colours"]);
  const val rings = v["rings"];
  const int n = rings["length"].as<int>();
  for (int i = 0; i < n; ++i)
    position.Rings.push_back(
        {rings[i]["row"].as<int>(), rings[i]["col"].as<int>(), IntsOf(rings[i]["cells"])});
  return position;
}

// Null means there is no solution, while an empty array is a solution of no turns. The two must
// stay distinct for the page.
val Answer(const std::optional<std::vector<TSolveStep>>& steps) {
  if (!steps) return val::null();
  val list = val::array();
  for (const TSolveStep& step : *steps)
    list.call<void>("push", TurnValue(step));
  return list;
}

// The fault is a short code for the page to branch on, the message a text to show. Success leaves
// both empty.
val Outcome(bool ok, const std::string& fault = {}, const std::string& message = {}) {
  val v = val::object();
  v.set("ok", ok);
  v.set("fault", fault);
  v.set("message", message);
  return v;
}

// The return after the switch serves a value outside the enumerators; it gives the same empty code
// as None.
const char* GameNumberFaultName(TGameNumberFault fault) {
  switch (fault) {
  case TGameNumberFault::None: return "";
  case TGameNumberFault::Shape: return "shape";
  case TGameNumberFault::Puzzle: return "puzzle";
  case TGameNumberFault::Size: return "size";
  case TGameNumberFault::Game: return "game";
  case TGameNumberFault::Check: return "check";
  }
  return "";
}

// No report is the word "none" and not an empty text, so a page can compare the kind directly.
const char* ReportName(TReport report) {
  switch (report) {
  case TReport::None: return "none";
  case TReport::Success: return "success";
  case TReport::Solved: return "solved";
  case TReport::Hint: return "hint";
  }
  return "none";
}

const char* PartName(TKeptPart part) {
  switch (part) {
  case TKeptPart::Records: return "records";
  case TKeptPart::Settings: return "settings";
  case TKeptPart::Game: return "game";
  case TKeptPart::PutAside: return "putAside";
  }
  return "";
}

} // namespace

// Members are built in the order they are declared: events_, store_, session_. The comma
// expression opens the data file before store_ is built, because the store reads the shipped hint
// setting for a new player and the session's rules take the hint count. Declaring session_ earlier
// would hand it references to objects not yet built.
TWebSession::TWebSession(val storage)
    : store_((OpenCatalogue(), std::move(storage))),
      session_(events_, store_, TGameSession::TRules{Gyre::TURNHINTCOUNT, {}}) {
  events_.Watch(session_);
}

void TWebSession::NewBoard(int kind, int level) { session_.NewBoard(kind, level, true, true); }

// The number is read before the session is touched, so a bad one leaves the current game as it
// was.
val TWebSession::NewGame(const std::string& number) {
  const TGameNumberRead read = ReadGameNumber(number);
  if (!read.Number)
    return Outcome(false, GameNumberFaultName(read.Fault), GameNumberFaultText(read.Fault));
  session_.NewGame(*read.Number);
  return Outcome(true);
}

val TWebSession::Load(const std::string& text) {
  // The size is tested before the text is parsed. A text of exactly MaxSavedGameSize bytes is
  // still read; one byte more is refused.
  if (text.size() > MaxSavedGameSize)
    return Outcome(false, "tooLarge", SavedGameFaultText({TSavedGameFault::TooLarge, 0, {}}));
  // The result holds either a fault or a game. Session state changes after the fault is ruled out,
  // so a failed load keeps the game in progress.
  auto read = ReadSavedGame(text);
  if (const auto* fault = std::get_if<TSavedGameError>(&read))
    return Outcome(false, "notAGame", SavedGameFaultText(*fault));
  session_.Load(std::get<TSavedGame>(read));
  return Outcome(true);
}

std::string TWebSession::Save() const { return WriteSavedGame(session_.Save()); }

bool TWebSession::BringBack() { return session_.BringBackCutShort(true); }

void TWebSession::Leave(bool abandoned) { session_.Leave(abandoned); }

bool TWebSession::Solved() const { return session_.Board() && session_.Board()->IsSolved(); }

std::string TWebSession::Number() const {
  return session_.Number() ? FormatGameNumber(*session_.Number()) : std::string();
}

val TWebSession::Board() const {
  val v = val::object();
  v.set("kind", session_.Kind());
  v.set("level", session_.Level());
  v.set("pictures", session_.Pictures());
  // Without a board the object keeps its full shape, with 0 rows, 0 columns and empty lists, so
  // the page needs no special case.
  const TBoard* board = session_.Board();
  v.set("rows", board ? board->RowCount : 0);
  v.set("cols", board ? board->ColCount : 0);
  val cells = val::array();
  val centres = val::array();
  if (board) {
    for (int r = 1; r <= board->RowCount; ++r)
      for (int c = 1; c <= board->ColCount; ++c) {
        const TPnt* cell = board->CellAt(r, c);
        // Places without a cell are left out, so an index in the list does not give a position;
        // the page has to go by row and col, which count from 1.
        if (!cell) continue;
        val one = val::object();
        one.set("row", r);
        one.set("col", c);
        // Colours count from 1 and pictures from 0: colour 3 shows picture 2, and colour 0 gives
        // -1.
        one.set("colour", cell->Colour);
        // The picture in the board's picture set; none for an empty cell.
        one.set("picture", cell->Colour - 1);
        cells.call<void>("push", one);
      }
    for (int r = 1; r <= board->RowCount; ++r)
      for (int c = 1; c <= board->ColCount; ++c) {
        const TBtn* centre = board->CentreAt(r, c);
        // A centre with an empty ring has nothing to turn and is not offered.
        if (!centre || centre->Ring.empty()) continue;
        val one = val::object();
        one.set("row", r);
        one.set("col", c);
        val ring = val::array();
        // The ring keeps the board's own order and gives places without colours; the colours are
        // found in the cells list by row and col.
        for (const TPnt* cell : centre->Ring) {
          val place = val::object();
          place.set("row", cell->Row);
          place.set("col", cell->Col);
          ring.call<void>("push", place);
        }
        one.set("ring", ring);
        // Which way the right button's turn carries the pieces round.
        switch (AdvanceSense(*centre)) {
        case TRingSense::Clockwise: one.set("sense", std::string("clockwise")); break;
        case TRingSense::Anticlockwise: one.set("sense", std::string("anticlockwise")); break;
        case TRingSense::Neither: one.set("sense", std::string("neither")); break;
        }
        centres.call<void>("push", one);
      }
  }
  v.set("cells", cells);
  v.set("centres", centres);
  return v;
}

val TWebSession::State() const {
  val v = val::object();
  v.set("moveCount", session_.MoveCount());
  v.set("idle", session_.Idle());
  v.set("playing", session_.Playing());
  v.set("solved", Solved());
  v.set("turning", session_.Turning());
  v.set("canUndo", session_.CanUndo());
  v.set("canRedo", session_.CanRedo());
  v.set("canRestart", session_.CanRestart());
  v.set("solving", session_.Solving());
  v.set("helped", session_.Helped());
  v.set("number", Number());
  // A JS number holds whole milliseconds exactly up to 2 to the power 53, hence the double.
  v.set("playingTime", static_cast<double>(session_.PlayingTime()));
  v.set("par", session_.Par() ? val(*session_.Par()) : val::null());
  v.set("dueReport", DueReport());
  return v;
}

std::string TWebSession::DueReport() const { return ReportName(session_.DueReport()); }

// DueReport only looks, while this takes the report from the session. The win's figures are added
// for a success alone; other kinds carry nothing but their name.
val TWebSession::TakeReport() {
  const TReport report = session_.TakeReport();
  val v = val::object();
  v.set("kind", ReportName(report));
  if (report == TReport::Success) {
    const TWinReport& won = session_.LastWin();
    v.set("moves", won.Win.Moves);
    v.set("par", won.Win.Par ? val(*won.Win.Par) : val::null());
    v.set("timeMs", static_cast<double>(won.Win.TimeMs));
    v.set("time", FormatPlayingTime(won.Win.TimeMs));
    v.set("helped", won.Helped);
    v.set("newRecord", won.NewRecord);
    v.set("line", ReportLine(won.Win, won.Helped, won.NewRecord));
  }
  return v;
}

// The board as it stands now, for planning the next turns; StartPosition gives the game's
// beginning, which the par is worked out from.
val TWebSession::Position() const {
  if (!session_.Board()) return val::null();
  return PositionValue(CapturePosition(*session_.Board()));
}

val TWebSession::StartPosition() const {
  if (!session_.Board()) return val::null();
  return PositionValue(session_.StartPosition());
}

// The generation is the number read from Generation() with the position that was solved. It
// travels as a double and is turned back into an integer here, so the session can match the plan
// to its state; the answer is the session's own.
bool TWebSession::OfferPlan(double generation, const val& turns) {
  std::vector<TTurn> plan;
  const int n = turns["length"].as<int>();
  for (int i = 0; i < n; ++i)
    plan.push_back(TurnOf(turns[i]));
  return session_.OfferPlan(static_cast<std::uint64_t>(generation), plan);
}

val TWebSession::NextPlannedTurn() const {
  const auto turn = session_.NextPlannedTurn();
  return turn ? TurnValue(*turn) : val::null();
}

// The serial, read from GameSerial(), names the game the par was worked out for, as a worker may
// answer after another game has begun.
void TWebSession::OfferPar(double gameSerial, int par) {
  session_.OfferPar(static_cast<std::uint64_t>(gameSerial), par);
}

val TWebSession::TakeEvents() {
  val list = val::array();
  // Taking empties the queue; the returned list lives until the loop ends.
  for (const TSessionEvent& event : events_.Take()) {
    val v = val::object();
    v.set("type", event.Type);
    // Optional fields are set when they hold something: a plain "stateChanged" has just its type,
    // and a position reset has a cause but no turn.
    if (event.Turn) v.set("turn", TurnValue(*event.Turn));
    if (!event.Cause.empty()) v.set("cause", event.Cause);
    if (!event.Line.empty()) v.set("line", event.Line);
    list.call<void>("push", v);
  }
  return list;
}

val TWebSession::TakeStorageNotices() {
  val list = val::array();
  for (const TStorageNotice& notice : session_.TakeStorageNotices()) {
    val v = val::object();
    v.set("part", PartName(notice.Part));
    v.set("reason", notice.Reason);
    v.set("file", notice.File);
    list.call<void>("push", v);
  }
  return list;
}

// The leading :: picks the free function; without it the name would find this method.
std::string TWebSession::BoardLine() const {
  TLevel info;
  GetLevelInfo(session_.Kind(), session_.Level(), info);
  return ::BoardLine(info.Caption, session_.Playing(), session_.MoveCount());
}

std::string TWebSession::ShownMoveLine(const std::string& statusText, int row, int col) const {
  // The page gives no direction, so the turn is filled in with Advance false.
  return ::ShownMoveLine(statusText, {row, col, false});
}

namespace {
// Names must match exactly, case included. A null result becomes 0 in Setting and an error text in
// SetSetting.
const TSetting* SettingNamed(const std::string& name) {
  for (const TSetting& setting : Settings::All)
    if (name == setting.Entry) return &setting;
  return nullptr;
}
} // namespace

val TWebSession::Records() {
  val list = val::array();
  for (const auto& [kind, level, record] : store_.Records()) {
    val v = val::object();
    v.set("kind", kind);
    v.set("level", level);
    v.set("won", record.Won);
    v.set("moves", record.Moves);
    v.set("movesPar", record.MovesPar);
    v.set("timeMs", static_cast<double>(record.TimeMs));
    // A time of 0 gives an empty text in place of a formatted zero.
    v.set("time", record.TimeMs ? FormatPlayingTime(record.TimeMs) : std::string());
    list.call<void>("push", v);
  }
  return list;
}

int TWebSession::Setting(const std::string& name) {
  const TSetting* setting = SettingNamed(name);
  return setting ? store_.Setting(*setting) : 0;
}

std::string TWebSession::SetSetting(const std::string& name, int value) {
  const TSetting* setting = SettingNamed(name);
  if (!setting) return "no such setting: " + name;
  return store_.SetSetting(*setting, value);
}

// Runs the whole glide at once and returns its frames, so the page can draw them at its own pace.
val GlidePasses(const val& pieces, int step) {
  std::vector<TGlide::Piece> from;
  const int n = pieces["length"].as<int>();
  for (int i = 0; i < n; ++i) {
    const val p = pieces[i];
    // The four numbers are the place and then the target: [0, 0, 40, 10] is a piece at (0, 0)
    // bound for (40, 10).
    from.push_back({{p[0].as<int>(), p[1].as<int>()}, {p[2].as<int>(), p[3].as<int>()}});
  }
  TGlide glide(std::move(from), step);
  val passes = val::array();
  // Testing before the first pass gives an empty list for pieces already on their targets. Inside
  // the loop the push follows Pass(), so the frame that arrives is recorded too.
  bool arrived = glide.Arrived();
  while (!arrived) {
    arrived = glide.Pass();
    val pass = val::array();
    for (const TGlide::Piece& piece : glide.Pieces()) {
      val at = val::array();
      at.call<void>("push", piece.At.X);
      at.call<void>("push", piece.At.Y);
      pass.call<void>("push", at);
    }
    passes.call<void>("push", pass);
  }
  return passes;
}

std::string CatalogueText(const std::string& name) {
  OpenCatalogue();
  // The later entries are searched first because their texts already hold the built-in default
  // where the file has none. Other names go to the store, and give an empty text when there is no
  // store.
  for (const auto& [entry, text] : Gyre::LaterTextEntries())
    if (name == entry) return *text;
  return Gyre::Store ? Gyre::Store->ReadString(name) : std::string();
}

// Group names come separated by commas, and a group's puzzles as kind,level pairs separated by
// semicolons. Words count from 1: "1,2;3,1" yields kind 1 at level 2, then kind 3 at level 1. The
// caption is looked up from that pair.
val PuzzleMenu() {
  OpenCatalogue();
  std::string groups;
  ListGroups(groups);
  val menu = val::array();
  for (int g = 1; g <= WordCount(groups, ","); ++g) {
    const std::string name = ExtractWord(g, groups, ",");
    std::string entries;
    ListGroupPuzzles(name, entries);
    val puzzles = val::array();
    for (int i = 1; i <= WordCount(entries, ";"); ++i) {
      const std::string entry = ExtractWord(i, entries, ";");
      TLevel info;
      const int kind = StrToInt(ExtractWord(1, entry, ","));
      const int level = StrToInt(ExtractWord(2, entry, ","));
      GetLevelInfo(kind, level, info);
      val puzzle = val::object();
      puzzle.set("kind", kind);
      puzzle.set("level", level);
      puzzle.set("caption", info.Caption);
      puzzles.call<void>("push", puzzle);
    }
    val group = val::object();
    group.set("group", name);
    group.set("puzzles", puzzles);
    menu.call<void>("push", group);
  }
  return menu;
}

bool GroupedPuzzleMenu() {
  // The grouping flag comes from the data file, so the file has to be opened before it is read.
  OpenCatalogue();
  return Gyre::GROUPINGMENU;
}

// The solver runs to its end before this returns, and the caller's thread waits for it. No
// callback is passed, so just the final answer comes out.
val SolvePosition(const val& position) { return Answer(Solve(PositionOf(position))); }

val SolvePositionQuickly(const val& position) { return Answer(SolveQuickly(PositionOf(position))); }

val ParOfPosition(const val& position) {
  const auto par = ParOf(PositionOf(position));
  return par ? val(*par) : val::null();
}
