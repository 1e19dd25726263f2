#include "session/SavedGame.h"

#include "model/BoardKinds.h"
#include "solver/Solver.h"
#include "solver/SolverPuzzle.h"
#include "text/WholeNumber.h"

#include <algorithm>
#include <memory>

// The format is described line by line in docs/SAVED-GAMES.md; a change
// here is a change there, and a change a reader cannot follow raises the
// version.

namespace {

// Version 2 added the clock, the par and the help lines after "hints".
constexpr int FormatVersion = 2;
constexpr std::string_view Signature = "Gyrandel saved game";

// The longest line the writer makes for a step, "step 6 8 right solver"
// and its LF, bounds the file of the longest history.
constexpr std::size_t LongestStepLine = 22;
static_assert(MaxSavedSteps * LongestStepLine + 1024 <= MaxSavedGameSize,
              "a game of the longest history must fit in a file that is read");

constexpr std::size_t DetailLength = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a line, split at runs of spaces and tabs.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at]))
      ++at;
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at]))
      ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// The whole word as an int; nothing for anything else, a number beyond
// int's range included.
std::optional<int> Number(std::string_view word) { return ParseWhole<int>(word); }

// The offending text for a message: printable ASCII only, shortened.
std::string Detail(std::string_view text) {
  std::string detail;
  for (char c : text.substr(0, DetailLength + 1))
    detail += c >= ' ' && c <= '~' ? c : '?';
  if (detail.size() > DetailLength) detail.replace(DetailLength - 3, std::string::npos, "...");
  return detail;
}

// The lines of the text one by one, LF or CRLF.
class TLines {
public:
  explicit TLines(std::string_view text) : text_(text) {}

  // The next line, without its line end; nothing at the end of the text.
  std::optional<std::string_view> Next() {
    if (at_ >= text_.size()) return std::nullopt;
    const std::size_t end = std::min(text_.find('\n', at_), text_.size());
    std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  // The next line that is neither blank nor a comment.
  std::optional<std::string_view> NextData() {
    while (const auto line = Next()) {
      const auto words = Words(*line);
      if (!words.empty() && words.front().front() != '#') return line;
    }
    return std::nullopt;
  }

  // The number of the line Next answered last (1-based).
  int Number() const { return number_; }

private:
  std::string_view text_;
  std::size_t at_ = 0;
  int number_ = 0;
};

// A fault found while reading, thrown to the top of the reader so that
// every check is one line.
struct TFault {
  TSavedGameError Error;
};

class TReader {
public:
  explicit TReader(std::string_view text) : lines_(text) {}

  TSavedGame Read();

private:
  [[noreturn]] void Fail(TSavedGameFault fault, int line, std::string_view text) {
    throw TFault{{fault, line, Detail(text)}};
  }
  [[noreturn]] void Fail(TSavedGameFault fault) { Fail(fault, line_, text_); }

  // Moves to the next data line and splits it: Truncated at the end.
  void Advance();
  // The line must start with the keyword and hold `count` words in all.
  void Expect(std::string_view keyword, std::size_t count);
  int NumberAt(std::size_t word);

  // Answers the file's version.
  int ReadHeader();
  void ReadGameState(TSavedGame& game);
  void ReadStart(TSavedGame& game, const TBoard& board);
  void ReadSteps(TSavedGame& game, const TBoard& board);

  TLines lines_;
  int line_ = 0;
  std::string_view text_;
  std::vector<std::string_view> words_;
};

void TReader::Advance() {
  const auto line = lines_.NextData();
  if (!line) throw TFault{{TSavedGameFault::Truncated, lines_.Number() + 1, {}}};
  line_ = lines_.Number();
  text_ = *line;
  words_ = Words(text_);
}

void TReader::Expect(std::string_view keyword, std::size_t count) {
  if (words_.front() != keyword || words_.size() != count) Fail(TSavedGameFault::BadLine);
}

int TReader::NumberAt(std::size_t word) {
  const auto value = Number(words_[word]);
  if (!value) Fail(TSavedGameFault::BadLine);
  return *value;
}

int TReader::ReadHeader() {
  // The first line is the file's signature, exactly: no comment or blank
  // line may come before it.
  const auto first = lines_.Next();
  const auto words = Words(first.value_or(std::string_view{}));
  const bool ours = words.size() == 4 && words[0] == "Gyrandel" && words[1] == "saved" &&
                    words[2] == "game" &&
                    words[3].find_first_not_of("0123456789") == std::string_view::npos;
  if (!ours) Fail(TSavedGameFault::NotAGame, 1, first.value_or(std::string_view{}));
  // A version too large to be read as a number is a later one still.
  const auto version = Number(words[3]);
  if (version == 0) Fail(TSavedGameFault::NotAGame, 1, *first);
  if (!version || *version > FormatVersion) Fail(TSavedGameFault::NewerFormat, 1, *first);
  return *version;
}

void TReader::ReadGameState(TSavedGame& game) {
  Advance();
  Expect("clock", 2);
  const auto clock = ParseWhole<std::int64_t>(words_[1]);
  if (!clock) Fail(TSavedGameFault::BadLine);
  if (*clock < 0 || *clock > MaxSavedPlayingTime) Fail(TSavedGameFault::BadCount);
  game.PlayingTime = *clock;

  Advance();
  Expect("par", 2);
  if (words_[1] != "none") {
    game.Par = NumberAt(1);
    if (*game.Par < 0 || *game.Par > MaxSavedSteps) Fail(TSavedGameFault::BadCount);
  }

  Advance();
  Expect("help", 2);
  if (words_[1] != "yes" && words_[1] != "no") Fail(TSavedGameFault::BadLine);
  game.Helped = words_[1] == "yes";
}

void TReader::ReadStart(TSavedGame& game, const TBoard& board) {
  const int rows = board.RowCount;
  const int cols = board.ColCount;
  int firstRow = 0;
  std::string_view firstRowText;
  for (int r = 1; r <= rows; ++r) {
    Advance();
    // A position of too few rows meets the next line early.
    if (words_.front() == "place") Fail(TSavedGameFault::WrongColours);
    if (words_.front() != "row") Fail(TSavedGameFault::BadLine);
    if (r == 1) firstRow = line_, firstRowText = text_;
    std::vector<int> colours;
    for (std::size_t word = 1; word < words_.size(); ++word)
      colours.push_back(NumberAt(word));
    if (static_cast<int>(colours.size()) != cols) Fail(TSavedGameFault::WrongColours);
    for (int colour : colours)
      if (colour < 1 || colour > rows) Fail(TSavedGameFault::WrongColours);
    game.Start.insert(game.Start.end(), colours.begin(), colours.end());
  }
  // Every colour as often as there are columns, and every orbit of the
  // board holding the colours it holds when solved: only then do turns
  // lead from the solved board to this one.
  std::vector<int> counts(static_cast<std::size_t>(rows) + 1);
  for (int colour : game.Start)
    ++counts[static_cast<std::size_t>(colour)];
  for (int colour = 1; colour <= rows; ++colour)
    if (counts[static_cast<std::size_t>(colour)] != cols)
      Fail(TSavedGameFault::WrongColours, firstRow, firstRowText);
  const solver::TPuzzle puzzle(CapturePosition(board));
  if (!puzzle.Admit(game.Start)) Fail(TSavedGameFault::Unreachable, firstRow, firstRowText);
}

void TReader::ReadSteps(TSavedGame& game, const TBoard& board) {
  for (;;) {
    Advance();
    if (words_.front() == "end" && words_.size() == 1) return;
    if (words_.front() != "step") Fail(TSavedGameFault::BadLine);
    TSavedStep step;
    if (words_.size() == 2 && words_[1] == "restart") {
      step.Restart = true;
    } else {
      Expect("step", 5);
      step.Turn.Row = NumberAt(1);
      step.Turn.Col = NumberAt(2);
      if (words_[3] != "left" && words_[3] != "right") Fail(TSavedGameFault::BadLine);
      step.Turn.Advance = words_[3] == "right";
      if (words_[4] != "player" && words_[4] != "solver") Fail(TSavedGameFault::BadLine);
      step.By = words_[4] == "solver" ? TMover::Solver : TMover::Player;
      const TBtn* centre = board.CentreAt(step.Turn.Row, step.Turn.Col);
      if (!centre || centre->Ring.empty()) Fail(TSavedGameFault::BadTurn);
    }
    if (static_cast<int>(game.Steps.size()) == MaxSavedSteps) Fail(TSavedGameFault::BadCount);
    game.Steps.push_back(step);
  }
}

TSavedGame TReader::Read() {
  TSavedGame game;
  const int version = ReadHeader();

  Advance();
  Expect("puzzle", 3);
  game.Kind = NumberAt(1);
  game.Level = NumberAt(2);
  if (game.Kind < 1 || game.Kind > KindCount || game.Level < 1 || game.Level > LevelCount)
    Fail(TSavedGameFault::NoSuchPuzzle);
  const std::unique_ptr<TBoard> board = CreateBoard(game.Kind, game.Level, false);

  Advance();
  if (words_.front() == "number") {
    // The rest of the line, as a player would type the number.
    const std::string_view rest = text_.substr(
        static_cast<std::size_t>(words_.front().data() + words_.front().size() - text_.data()));
    const TGameNumberRead number = ReadGameNumber(rest);
    if (!number.Number || number.Number->Kind != game.Kind || number.Number->Level != game.Level)
      Fail(TSavedGameFault::BadNumber);
    game.Number = number.Number;
    Advance();
  }

  Expect("pictures", 2);
  game.Pictures = NumberAt(1);
  if (game.Pictures < 0 || game.Pictures > 3) Fail(TSavedGameFault::BadCount);

  Advance();
  Expect("moves", 2);
  game.MoveCount = NumberAt(1);
  const int movesLine = line_;
  const std::string_view movesText = text_;

  Advance();
  Expect("hints", 2);
  game.HintTurns = NumberAt(1);
  if (game.HintTurns < 0) Fail(TSavedGameFault::BadCount);

  // A version-1 game has no clock, par or help lines: no time, no par
  // known, no help, as TSavedGame starts.
  if (version >= 2) ReadGameState(game);

  ReadStart(game, *board);

  Advance();
  if (words_.front() == "row") Fail(TSavedGameFault::WrongColours); // a row too many
  Expect("place", 2);
  game.Place = NumberAt(1);
  const int placeLine = line_;
  const std::string_view placeText = text_;

  ReadSteps(game, *board);

  if (game.Place < 0 || game.Place > static_cast<int>(game.Steps.size()))
    Fail(TSavedGameFault::BadCount, placeLine, placeText);
  int moves = 0;
  for (int i = 0; i < game.Place; ++i)
    moves = game.Steps[static_cast<std::size_t>(i)].Restart ? 0 : moves + 1;
  if (moves != game.MoveCount) Fail(TSavedGameFault::BadCount, movesLine, movesText);

  // Nothing but blank and comment lines after the end.
  if (const auto more = lines_.NextData()) Fail(TSavedGameFault::BadLine, lines_.Number(), *more);
  return game;
}

} // namespace

std::string WriteSavedGame(const TSavedGame& game) {
  std::string text;
  auto line = [&text](std::string_view keyword, auto... values) {
    text += keyword;
    ((text += ' ', text += values), ...);
    text += '\n';
  };
  auto number = [](int value) { return std::to_string(value); };

  line(Signature, number(FormatVersion));
  line("puzzle", number(game.Kind), number(game.Level));
  if (game.Number) line("number", FormatGameNumber(*game.Number));
  line("pictures", number(game.Pictures));
  line("moves", number(game.MoveCount));
  line("hints", number(game.HintTurns));
  // A clock beyond the bound (a game left running for months) is written
  // at the bound, so that the file still opens.
  line("clock", std::to_string(std::clamp<std::int64_t>(game.PlayingTime, 0, MaxSavedPlayingTime)));
  line("par", game.Par ? number(*game.Par) : std::string("none"));
  line("help", game.Helped ? "yes" : "no");
  // The starting position a row of the grid a line; a game whose colours
  // do not fill its grid is written as it is, and refused when read.
  const auto cols = static_cast<std::size_t>(std::max(1, GridSize(game.Level).Cols));
  for (std::size_t at = 0; at < game.Start.size(); at += cols) {
    text += "row";
    for (std::size_t i = at; i < std::min(at + cols, game.Start.size()); ++i)
      text += ' ' + number(game.Start[i]);
    text += '\n';
  }
  line("place", number(game.Place));
  for (const TSavedStep& step : game.Steps) {
    if (step.Restart)
      line("step", "restart");
    else
      line("step", number(step.Turn.Row), number(step.Turn.Col),
           step.Turn.Advance ? "right" : "left", step.By == TMover::Solver ? "solver" : "player");
  }
  line("end");
  return text;
}

std::variant<TSavedGame, TSavedGameError> ReadSavedGame(std::string_view text) {
  // The size first, before a line is looked at.
  if (text.size() > MaxSavedGameSize) return TSavedGameError{TSavedGameFault::TooLarge, 0, {}};
  // Editors on some systems start a UTF-8 file with a byte-order mark; it
  // is no part of the first line.
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  try {
    return TReader(text).Read();
  } catch (const TFault& fault) {
    return fault.Error;
  }
}
