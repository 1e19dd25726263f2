#include "model/Cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A stand-in for a view control: only its identity matters here.
class Marker : public TViewControl {};

// Free-standing cells with colours 1..n, each paired with its own picture
// and frame, and a centre whose ring holds them in order.
struct RingFixture {
  explicit RingFixture(int n) : centre(5, 7) {
    for (int i = 0; i < n; ++i) {
      cells.push_back(std::make_unique<TPnt>(10 + i, 20 + i, i + 1));
      images.push_back(std::make_unique<Marker>());
      frames.push_back(std::make_unique<Marker>());
      cells.back()->Image = images.back().get();
      cells.back()->Frame = frames.back().get();
      centre.Ring.push_back(cells.back().get());
    }
  }
  std::vector<int> Colours() const {
    std::vector<int> out;
    for (const auto& cell : cells)
      out.push_back(cell->Colour);
    return out;
  }
  // The picture of each colour must still be the one it started with, and
  // frames and places must not have moved.
  void ExpectPairsAndPlacesKept() const {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const TPnt& cell = *cells[i];
      EXPECT_EQ(cell.Image, images[static_cast<std::size_t>(cell.Colour - 1)].get());
      EXPECT_EQ(cell.Frame, frames[i].get());
      EXPECT_EQ(cell.Col, 10 + static_cast<int>(i));
      EXPECT_EQ(cell.Row, 20 + static_cast<int>(i));
    }
  }

  std::vector<std::unique_ptr<TPnt>> cells;
  std::vector<std::unique_ptr<Marker>> images;
  std::vector<std::unique_ptr<Marker>> frames;
  TBtn centre;
};

} // namespace

TEST(Cells, CellCreationForms) {
  const TPnt empty;
  EXPECT_EQ(empty.Colour, 0);
  EXPECT_EQ(empty.Col, 0);
  EXPECT_EQ(empty.Row, 0);
  EXPECT_EQ(empty.Image, nullptr);
  EXPECT_EQ(empty.Frame, nullptr);

  const TPnt placed(3, 2, 5); // column, row, colour
  EXPECT_EQ(placed.Col, 3);
  EXPECT_EQ(placed.Row, 2);
  EXPECT_EQ(placed.Colour, 5);
  EXPECT_EQ(placed.Image, nullptr);
  EXPECT_EQ(placed.Frame, nullptr);

  const TBtn centre(4, 1); // column, row
  EXPECT_EQ(centre.Col, 4);
  EXPECT_EQ(centre.Row, 1);
  EXPECT_TRUE(centre.Ring.empty());
}

TEST(Cells, AssignCopiesContentsOnly) {
  Marker image, frameA, frameB;
  TPnt a(1, 1, 1), b(2, 3, 4);
  a.Frame = &frameA;
  b.Image = &image;
  b.Frame = &frameB;
  a.Assign(b);
  EXPECT_EQ(a.Colour, 4);
  EXPECT_EQ(a.Image, &image);
  EXPECT_EQ(a.Frame, &frameA);
  EXPECT_EQ(a.Col, 1);
  EXPECT_EQ(a.Row, 1);
}

TEST(Cells, SwapContentsExchangesColourAndPicture) {
  Marker imageA, imageB, frameA, frameB;
  TPnt a(1, 1, 1), b(2, 2, 2);
  a.Image = &imageA;
  a.Frame = &frameA;
  b.Image = &imageB;
  b.Frame = &frameB;
  SwapContents(a, b);
  EXPECT_EQ(a.Colour, 2);
  EXPECT_EQ(a.Image, &imageB);
  EXPECT_EQ(a.Frame, &frameA);
  EXPECT_EQ(b.Colour, 1);
  EXPECT_EQ(b.Image, &imageA);
  EXPECT_EQ(b.Frame, &frameB);

  SwapContents(a, a);
  EXPECT_EQ(a.Colour, 2);
  EXPECT_EQ(a.Image, &imageB);
}

TEST(Cells, TurnsOfShortRingsChangeNothing) {
  for (int n : {0, 1}) {
    RingFixture ring(n);
    const auto before = ring.Colours();
    ring.centre.Advance();
    EXPECT_EQ(ring.Colours(), before);
    ring.centre.Retreat();
    EXPECT_EQ(ring.Colours(), before);
  }
}

TEST(Cells, OneTurnMovesEveryPieceOnePlace) {
  struct Case {
    int n;
    bool advance;
    std::vector<int> after;
  };
  const Case cases[] = {
      {2, true, {2, 1}},
      {2, false, {2, 1}},
      {4, true, {4, 1, 2, 3}},
      {4, false, {2, 3, 4, 1}},
      {8, true, {8, 1, 2, 3, 4, 5, 6, 7}},
      {8, false, {2, 3, 4, 5, 6, 7, 8, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << (c.advance ? " advance" : " retreat"));
    RingFixture ring(c.n);
    c.advance ? ring.centre.Advance() : ring.centre.Retreat();
    EXPECT_EQ(ring.Colours(), c.after);
    ring.ExpectPairsAndPlacesKept();
  }
}

TEST(Cells, TurnsUndoEachOtherAndAFullCircleRestores) {
  for (int n : {2, 4, 8}) {
    SCOPED_TRACE(n);
    RingFixture ring(n);
    const auto start = ring.Colours();
    ring.centre.Advance();
    ring.centre.Retreat();
    EXPECT_EQ(ring.Colours(), start);
    ring.centre.Retreat();
    ring.centre.Advance();
    EXPECT_EQ(ring.Colours(), start);
    for (int i = 0; i < n; ++i) {
      ring.centre.Advance();
      if (i + 1 < n) {
        EXPECT_NE(ring.Colours(), start);
      }
    }
    EXPECT_EQ(ring.Colours(), start);
    for (int i = 0; i < n; ++i)
      ring.centre.Retreat();
    EXPECT_EQ(ring.Colours(), start);
    ring.ExpectPairsAndPlacesKept();
  }
}

// A ring that lists one cell twice is not built by any board kind; the
// turns are defined as chains of neighbour exchanges, which then differ
// from a plain rotation.
TEST(Cells, TurnsAreChainsOfNeighbourExchanges) {
  TPnt a(1, 1, 1), b(2, 1, 2);
  TBtn centre(1, 1);
  centre.Ring = {&a, &a, &b};
  centre.Advance(); // exchanges positions 2,1 then 1,0
  EXPECT_EQ(a.Colour, 2);
  EXPECT_EQ(b.Colour, 1);
  centre.Retreat(); // exchanges positions 0,1 then 1,2
  EXPECT_EQ(a.Colour, 1);
  EXPECT_EQ(b.Colour, 2);
}

TEST(Cells, RingCellByPosition) {
  RingFixture ring(4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(&ring.centre.RingCell(i), ring.cells[i].get());
  EXPECT_THROW(ring.centre.RingCell(4), std::out_of_range);
  EXPECT_THROW(ring.centre.RingCell(-1), std::out_of_range);
}
