#pragma once
// The puzzle kinds 2 to 8, each a board with its own ring wiring, and the
// factory that makes the board of a kind (kind 1 is TBoard itself).
// Every kind builds itself after its own wiring is in place, since a base
// constructor cannot reach a derived override.
#include "model/Board.h"

#include <memory>

inline constexpr int KindCount = 8;

// Kind 2: the 2 x 2 squares of the inner centres whose row + column is even.
class TSquareBoard : public TBoard {
public:
  TSquareBoard(int level, bool scramble) : TBoard(level, Deferred{}) { Build(scramble); }

protected:
  void WireRings() override;
};

// Kind 3: every inner centre swaps its 2 x 2 block in reading order.
class TSwapBoard : public TBoard {
public:
  TSwapBoard(int level, bool scramble) : TBoard(level, Deferred{}) { Build(scramble); }

protected:
  void WireRings() override;
};

// Kind 4: the swap blocks of the centres whose row + column is even.
class TSemiswapBoard : public TBoard {
public:
  TSemiswapBoard(int level, bool scramble) : TBoard(level, Deferred{}) { Build(scramble); }

protected:
  void WireRings() override;
};

// Kind 5: octagons (a 4 x 4 block without its corners), with squares at
// the corners and edges.
class THexagonBoard : public TBoard {
public:
  THexagonBoard(int level, bool scramble) : TBoard(level, Deferred{}) { Build(scramble); }

protected:
  void WireRings() override;
};

// Kind 6: wide (2 rows x 4 columns) and tall (4 x 2) rings.
class TRectBoard : public TBoard {
public:
  TRectBoard(int level, bool scramble) : TBoard(level, Deferred{}) { Build(scramble); }

protected:
  void WireRings() override;
};

// Kind 7: wide and tall rings, one octagon, and at level 2 corner squares.
class TMiscBoard : public TBoard {
public:
  TMiscBoard(int level, bool scramble) : TBoard(level, Deferred{}) { Build(scramble); }

protected:
  void WireRings() override;
};

// Kind 8: rings slanting along the diagonals, with wide and tall ones and
// one octagon.
class TDiagBoard : public TBoard {
public:
  TDiagBoard(int level, bool scramble) : TBoard(level, Deferred{}) { Build(scramble); }

protected:
  void WireRings() override;
};

// A new board of the kind's class (kind 1 and unknown kinds: TBoard). The
// game session keeps which puzzle is current (session/GameSession.h).
std::unique_ptr<TBoard> CreateBoard(int kind, int level, bool scramble);
