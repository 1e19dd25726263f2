#pragma once
// A main window over a data file made for the test, in a folder of its
// own; quick animations unless a test asks otherwise.
#include "core/Patience.h"
#include "core/TestData.h"
#include "game/BoardView.h"
#include "game/MainWindow.h"
#include "model/BoardKinds.h"
#include "platform/Application.h"
#include "platform/OwnerDirectory.h"
#include "platform/QtText.h"
#include "platform/StatusBar.h"
#include "store/Catalogue.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

class GameFixture : public ::testing::Test {
protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    TApplication::SetErrorReporter([this](const QString& m) { errors_.push_back(m); });
    // Off screen the pointer is wherever an earlier test's Enter left it:
    // away from every window, as a real pointer would start.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
      QCursor::setPos(QPoint(-10000, -10000));
  }
  void TearDown() override {
    window_.reset();
    TApplication::SetErrorReporter(nullptr);
    std::filesystem::current_path(previous_);
  }

  // The shipped entries with quick animations and the given changes.
  void WriteData(std::vector<std::string> changes = {}, std::vector<std::string> removals = {}) {
    changes.insert(changes.begin(), {"DELTAMOVE=17", "SMOOTH=1", "WINPOS=0", "LASTGAME=0"});
    testdata::WriteDataFile(dir_.File("Gyre.dat"), testdata::EntriesWith(changes, removals));
  }

  TPuz1& Start(std::vector<std::string> changes = {}) {
    WriteData(std::move(changes));
    return OpenWindow();
  }
  // The window with a game in progress.
  TPuz1& StartPlaying(std::vector<std::string> changes = {}) {
    TPuz1& w = Start(std::move(changes));
    w.NewGameItemClick();
    return w;
  }
  // The window over a data file of exactly these entries.
  TPuz1& StartOn(const std::vector<std::string>& entries) {
    testdata::WriteDataFile(dir_.File("Gyre.dat"), entries);
    return OpenWindow();
  }
  TPuz1& OpenWindow() {
    window_ = std::make_unique<TPuz1>();
    window_->show();
    // Menu shortcuts need the window to be the active one.
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get(), testdata::Patient(5000)));
    return *window_;
  }

  // A key pressed and released in the main window, which a closed dialog
  // may have left inactive.
  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get(), testdata::Patient(5000)));
    QTest::keyClick(window_.get(), key, modifiers);
  }

  // The pointer entering and leaving a control, as the window system
  // reports them.
  // The pointer moves onto the control, which hears of it.
  static void Enter(QWidget* control) {
    QCursor::setPos(control->mapToGlobal(control->rect().center()));
    ReportEnter(control);
  }
  // Only the report, with the pointer left where it is.
  static void ReportEnter(QWidget* control) {
    const QPointF inside(control->width() / 2.0, control->height() / 2.0);
    QEnterEvent event(inside, control->mapTo(control->window(), inside),
                      control->mapToGlobal(inside));
    QApplication::sendEvent(control, &event);
  }
  static void Leave(QWidget* control) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(control, &event);
  }

  template <class T = QWidget> T* Owned(const QString& name) {
    return qobject_cast<T*>(OwnerDirectory::Of(window_->BoardPanel).Find(name));
  }

  TCustBtn* Button(int row, int col) { return Owned<TCustBtn>(ControlName("B_", row, col)); }

  // Answers the next modal dialog, whenever it opens, with the button of
  // that object name, remembering its title; `look` sees the window with
  // the dialog open first.
  void AnswerNextDialog(const char* buttonName, std::function<void()> look = {}) {
    auto* poll = new QTimer;
    auto deadline = std::make_shared<QElapsedTimer>();
    deadline->start();
    QObject::connect(poll, &QTimer::timeout, [this, poll, deadline, buttonName, look] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) {
        if (deadline->elapsed() > 5000) {
          ADD_FAILURE() << "no modal dialog opened";
          poll->deleteLater();
        }
        return;
      }
      poll->stop();
      poll->deleteLater();
      dialogTitles_.push_back(dialog->windowTitle());
      if (look) look();
      auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(buttonName));
      if (!button) {
        ADD_FAILURE() << "no button " << buttonName;
        dialog->close();
        return;
      }
      QTest::mouseClick(button, Qt::LeftButton);
    });
    poll->start(10);
  }

  // Waits for the deferred hint or success report and answers it.
  void AnswerDeferredMessage(std::function<void()> look = {}) {
    AnswerNextDialog("BitBtn1", std::move(look));
    QTest::qWait(TPuz1::ValidDelayMs + 150);
  }

  // A click on a centre button, and its turn played to the end.
  void Click(TCustBtn* button, Qt::MouseButton mouseButton) {
    QTest::mouseClick(button, mouseButton, Qt::NoModifier, QPoint(9, 9));
    WaitForTurn();
  }
  void WaitForTurn() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->Turning(); }, testdata::Patient(5000)));
  }

  std::string Entry(const std::string& name) {
    TEncriptor store(dir_.File("Gyre.dat"), true);
    return store.ReadString(name);
  }

  testdata::TempDir dir_;
  std::filesystem::path previous_;
  std::unique_ptr<TPuz1> window_;
  std::vector<QString> errors_;
  std::vector<QString> dialogTitles_;
};
