// The centre button's press and release rules, hover reports, and moving a
// picture without leaving stale pixels behind.
#include "controls/BoardControls.h"
#include "platform/ImageList.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Report {
  std::vector<int> clicks;
  std::vector<bool> hovers;
};

class CentreButton : public ::testing::Test {
protected:
  void SetUp() override {
    panel_.resize(100, 100);
    button_ = new TCustBtn(
        &panel_, Images::Btns(), 10, 10, [this](TCustBtn*, int b) { report_.clicks.push_back(b); },
        [this](QWidget*, bool entered) { report_.hovers.push_back(entered); });
    panel_.show();
  }
  void Press(Qt::MouseButton b) { QTest::mousePress(button_, b, {}, QPoint(9, 9)); }
  void Release(Qt::MouseButton b, QPoint at = QPoint(9, 9)) {
    QTest::mouseRelease(button_, b, {}, at);
  }
  static void Leave(QWidget* w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
  }
  static void Enter(QWidget* w) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &enter);
  }

  QWidget panel_;
  TCustBtn* button_ = nullptr;
  Report report_;
};

} // namespace

TEST_F(CentreButton, TakesItsSizeAndRestingPictureFromTheList) {
  EXPECT_EQ(button_->geometry(), QRect(10, 10, 19, 19));
  EXPECT_EQ(button_->GlyphIndex(), 0);
  EXPECT_EQ(button_->Picture().toImage(), Images::Btns().Picture(0).toImage());
  EXPECT_EQ(button_->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(CentreButton, TheReleasedButtonDecidesTheReport) {
  Press(Qt::LeftButton);
  EXPECT_EQ(button_->GlyphIndex(), 1);
  Press(Qt::RightButton); // ignored while pressed
  EXPECT_EQ(button_->GlyphIndex(), 1);
  Release(Qt::RightButton);
  Release(Qt::LeftButton); // the press has already ended
  EXPECT_EQ(report_.clicks, (std::vector<int>{1}));
  EXPECT_EQ(button_->GlyphIndex(), 0);
  EXPECT_FALSE(button_->Pressed());
}

TEST_F(CentreButton, RightPressShowsTheRightArrowAndTwoClicksReportTwice) {
  Press(Qt::RightButton);
  EXPECT_EQ(button_->GlyphIndex(), 2);
  Release(Qt::RightButton);
  QTest::mouseClick(button_, Qt::LeftButton, {}, QPoint(9, 9));
  // The second press of a quick pair arrives as a double click; it is a
  // press like any other.
  QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(9, 9),
                     button_->mapToGlobal(QPointF(9, 9)), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  QApplication::sendEvent(button_, &second);
  Release(Qt::LeftButton);
  EXPECT_EQ(report_.clicks, (std::vector<int>{1, 0, 0}));
}

TEST_F(CentreButton, TheMiddleButtonNeitherChangesThePictureNorClicks) {
  Press(Qt::MiddleButton);
  EXPECT_FALSE(button_->Pressed());
  EXPECT_EQ(button_->GlyphIndex(), 0);
  Release(Qt::MiddleButton);
  // A middle release during a left press ends the press without a click
  // and without leaving the button drawn pressed.
  Press(Qt::LeftButton);
  Release(Qt::MiddleButton);
  EXPECT_FALSE(button_->Pressed());
  EXPECT_EQ(button_->GlyphIndex(), 0);
  Release(Qt::LeftButton);
  EXPECT_TRUE(report_.clicks.empty());
}

TEST_F(CentreButton, LeavingOrReleasingOutsideCancelsThePress) {
  Press(Qt::LeftButton);
  Leave(button_);
  EXPECT_EQ(button_->GlyphIndex(), 0);
  EXPECT_FALSE(button_->Pressed());
  Release(Qt::LeftButton);
  Press(Qt::RightButton);
  Release(Qt::RightButton, QPoint(30, 30));
  EXPECT_EQ(button_->GlyphIndex(), 0);
  EXPECT_TRUE(report_.clicks.empty());
  EXPECT_EQ(report_.hovers, (std::vector<bool>{false}));
}

TEST_F(CentreButton, DraggingOffWhileHeldCancelsAtOnceAndComingBackDoesNotClick) {
  // The pointer is grabbed while held, so only motion tells it has left.
  auto drag = [this](QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), button_->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button_, &move);
  };
  Enter(button_);
  Press(Qt::LeftButton);
  drag(QPoint(12, 12)); // still on the button
  EXPECT_TRUE(button_->Pressed());
  drag(QPoint(40, 9));
  EXPECT_FALSE(button_->Pressed());
  EXPECT_EQ(button_->GlyphIndex(), 0);
  drag(QPoint(50, 9)); // further off: reported once
  drag(QPoint(9, 9));  // back on: hovering again, but the press stays cancelled
  Release(Qt::LeftButton);
  EXPECT_TRUE(report_.clicks.empty());
  EXPECT_EQ(report_.hovers, (std::vector<bool>{true, false, true}));
  // Off again and released there: the window system's own leave after the
  // release is not a second report.
  Press(Qt::LeftButton);
  drag(QPoint(40, 40));
  Release(Qt::LeftButton, QPoint(40, 40));
  Leave(button_);
  EXPECT_TRUE(report_.clicks.empty());
  EXPECT_EQ(report_.hovers, (std::vector<bool>{true, false, true, false}));
}

TEST_F(CentreButton, ALockedButtonReportsHoverButIgnoresPresses) {
  button_->SetLocked(true);
  Enter(button_);
  Press(Qt::LeftButton);
  EXPECT_EQ(button_->GlyphIndex(), 0);
  Release(Qt::LeftButton);
  Leave(button_);
  EXPECT_TRUE(report_.clicks.empty());
  EXPECT_EQ(report_.hovers, (std::vector<bool>{true, false}));
}

TEST(HoverControls, ReportEnterAndLeaveOrNothingWhenEmpty) {
  std::vector<std::pair<QWidget*, bool>> reports;
  auto record = [&](QWidget* w, bool entered) { reports.emplace_back(w, entered); };
  QWidget parent;
  TCustPnl panel(&parent, record);
  TCustShp shape(&parent, record);
  TCustImg picture(&parent, record);
  TCustImg silent(&parent, nullptr);
  for (QWidget* w : std::initializer_list<QWidget*>{&panel, &shape, &picture, &silent}) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
  }
  const std::vector<std::pair<QWidget*, bool>> expected = {{&panel, true},   {&panel, false},
                                                           {&shape, true},   {&shape, false},
                                                           {&picture, true}, {&picture, false}};
  EXPECT_EQ(reports, expected);
}

TEST(MoveControl, MovesAndRepaintsTheOldPlaceAtOnce) {
  QWidget parent;
  parent.resize(120, 60);
  parent.setAutoFillBackground(true);
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::white);
  parent.setPalette(palette);
  TCustImg picture(&parent, nullptr);
  QPixmap red(32, 32);
  red.fill(Qt::red);
  picture.SetPicture(red);
  picture.setGeometry(2, 2, 32, 32);
  parent.show();
  QApplication::processEvents();

  MoveControl(&picture, 40, 2);
  EXPECT_EQ(picture.pos(), QPoint(40, 2));
  // Without a return to the event loop, the old place already shows the
  // background and the new one the picture.
  const QImage shot = parent.grab().toImage();
  EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(50, 10), QColor(Qt::red));
}
