#pragma once
// What the dialog tests share: a fresh folder with a data file made for
// the test (and the current folder moved there, where the dialogs look for
// their files), recorders for shell requests and error reports, and a way
// to act on a modal dialog while it runs.
#include "core/TestData.h"
#include "platform/Application.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "store/Catalogue.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dialogtest {

// The layout numbers the tests are written against, whatever the shipped
// file holds. The odd strip height makes the halvings truncate.
inline std::vector<std::string> LayoutEntries() {
  return {"BPHEIGHT=41",    "BTNLEFT=8",      "BTNHEIGHT=26",  "BTNWIDTH=88",  "DUALMSGSTRGHGT=23",
          "HLPWNDWDTH=580", "HLPWNDHGHT=440", "HLPWND_KX=140", "HLPWND_KY=120"};
}

class DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir_.Path().string()));
    SetShellOpenRecorder([this](const QString& target) { shellRequests.append(target); });
    TApplication::SetErrorReporter([this](const QString& message) { errors.append(message); });
    // A dialog left open by a failed check would stop the run; close it.
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(15000);
    QObject::connect(&watchdog_, &QTimer::timeout, [] {
      while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "a dialog was still open";
        dialog->reject();
      }
    });
    watchdog_.start();
  }

  void TearDown() override {
    watchdog_.stop();
    Gyre::Store.reset();
    SetShellOpenRecorder({});
    TApplication::SetErrorReporter({});
    SetScreenSizeOverride(std::nullopt);
    QDir::setCurrent(previousFolder_);
  }

  // Writes Gyre.dat (the test's layout numbers, then these changes) into
  // the test's folder and opens the store over it as the game does.
  void OpenStore(std::vector<std::string> changes = {}, std::vector<std::string> removals = {}) {
    std::vector<std::string> entries = LayoutEntries();
    entries.insert(entries.end(), changes.begin(), changes.end());
    testdata::WriteDataFile(DataFile(), testdata::EntriesWith(entries, removals));
    ASSERT_TRUE(Gyre::OpenStoreAndCatalogue(DataFile()));
  }

  // Opens the store over a copy of the data file the build ships, layout
  // numbers and texts as a player gets them.
  void OpenShippedStore() {
    testdata::WriteDataFile(DataFile(), testdata::ShippedEntries());
    ASSERT_TRUE(Gyre::OpenStoreAndCatalogue(DataFile()));
  }

  std::string DataFile() const { return dir_.File("Gyre.dat"); }
  std::string File(const std::string& name) const { return dir_.File(name); }

  QStringList shellRequests;
  QStringList errors;

private:
  testdata::TempDir dir_;
  QString previousFolder_;
  QTimer watchdog_;
};

// Runs `step` on the modal dialog as soon as its loop has started; arm it
// before the call that runs the dialog.
inline void WhenShown(std::function<void(QDialog*)> step) {
  QTimer::singleShot(0, [step] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog is running";
      return;
    }
    step(dialog);
  });
}

// A key pressed and released where the keyboard focus is.
inline void Key(QWidget* window, Qt::Key key) {
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  QTest::keyClick(target, key);
}

template <class T> T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << "no control named " << name;
  return child;
}

inline void Click(QWidget* parent, const char* name) {
  if (auto* widget = Child<QWidget>(parent, name)) QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace dialogtest
