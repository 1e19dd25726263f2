// What the module offers a page or a worker (web/bridge/README.md).
#include "WebSession.h"

#include <emscripten/bind.h>

// The quoted names are what JavaScript calls, so renaming one breaks its callers while the C++
// still compiles; a C++ method may be renamed as long as its pointer here follows. Arguments and
// answers cross as numbers, booleans, strings or val objects, which is why the session's 64-bit
// counters are bound through methods that return double.
EMSCRIPTEN_BINDINGS(gyrandel) {
  using namespace emscripten;
  // The constructor takes the page's storage object. A Session made from JavaScript stays on the
  // module's heap until the page calls delete() on it.
  class_<TWebSession>("Session")
      .constructor<val>()
      .function("newBoard", &TWebSession::NewBoard)
      .function("newBoardAs", &TWebSession::NewBoardAs)
      .function("newGame", &TWebSession::NewGame)
      .function("load", &TWebSession::Load)
      .function("save", &TWebSession::Save)
      .function("bringBack", &TWebSession::BringBack)
      .function("leave", &TWebSession::Leave)
      .function("board", &TWebSession::Board)
      .function("state", &TWebSession::State)
      .function("moveCount", &TWebSession::MoveCount)
      .function("idle", &TWebSession::Idle)
      .function("solved", &TWebSession::Solved)
      .function("number", &TWebSession::Number)
      .function("generation", &TWebSession::Generation)
      .function("gameSerial", &TWebSession::GameSerial)
      .function("pauseClock", &TWebSession::PauseClock)
      .function("turn", &TWebSession::Turn)
      .function("land", &TWebSession::Land)
      .function("undo", &TWebSession::Undo)
      .function("redo", &TWebSession::Redo)
      .function("restart", &TWebSession::Restart)
      .function("dueReport", &TWebSession::DueReport)
      .function("takeReport", &TWebSession::TakeReport)
      .function("reportClosed", &TWebSession::ReportClosed)
      .function("position", &TWebSession::Position)
      .function("startPosition", &TWebSession::StartPosition)
      .function("wantsPlan", &TWebSession::WantsPlan)
      .function("offerPlan", &TWebSession::OfferPlan)
      .function("nextPlannedTurn", &TWebSession::NextPlannedTurn)
      .function("noteHelp", &TWebSession::NoteHelp)
      .function("offerPar", &TWebSession::OfferPar)
      .function("startSolving", &TWebSession::StartSolving)
      .function("stopSolving", &TWebSession::StopSolving)
      .function("solverTurn", &TWebSession::SolverTurn)
      .function("takeEvents", &TWebSession::TakeEvents)
      .function("takeStorageNotices", &TWebSession::TakeStorageNotices)
      .function("boardLine", &TWebSession::BoardLine)
      .function("shownMoveLine", &TWebSession::ShownMoveLine)
      .function("slot", &TWebSession::Slot)
      .function("records", &TWebSession::Records)
      .function("clearRecords", &TWebSession::ClearRecords)
      .function("setting", &TWebSession::Setting)
      .function("setSetting", &TWebSession::SetSetting);
  // Free functions need no Session. The text and menu functions open the data file themselves when
  // nothing has done so yet.
  function("glidePasses", &GlidePasses);
  function("text", &CatalogueText);
  function("puzzleMenu", &PuzzleMenu);
  function("groupedPuzzleMenu", &GroupedPuzzleMenu);
  // These three take a plain position object and touch no session, so a worker can run them in its
  // own instance of the module while the page plays on.
  function("solve", &SolvePosition);
  function("solveQuickly", &SolvePositionQuickly);
  function("parOf", &ParOfPosition);
}
