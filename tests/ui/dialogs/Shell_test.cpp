// The shell "open" request: which address or file the desktop is asked to
// open for a given text. The desktop's handlers are replaced for the test,
// so nothing is really opened.
#include "platform/Shell.h"

#include "core/TestData.h"

#include <QDesktopServices>
#include <QDir>
#include <QList>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class OpenedUrls : public QObject {
  Q_OBJECT
public:
  QList<QUrl> urls;
public slots:
  void Open(const QUrl& url) { urls.append(url); }
};

class ShellTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir_.Path().string()));
    for (const char* scheme : {"http", "https", "ftp", "mailto", "file", "javascript"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opened_, "Open");
  }
  void TearDown() override {
    for (const char* scheme : {"http", "https", "ftp", "mailto", "file", "javascript"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QDir::setCurrent(previousFolder_);
  }

  QList<QUrl> Open(const QString& target) {
    opened_.urls.clear();
    ShellOpen(target);
    return opened_.urls;
  }
  QUrl InFolder(const QString& name) const {
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(name));
  }

private:
  testdata::TempDir dir_;
  QString previousFolder_;
  OpenedUrls opened_;
};

TEST_F(ShellTest, WebAndMailAddressesOpenAsTheyAreAndOtherTextsAsFilesHere) {
  EXPECT_EQ(Open("https://home.example/a?b=1"), QList<QUrl>{QUrl("https://home.example/a?b=1")});
  EXPECT_EQ(Open("HTTP://home.example"), QList<QUrl>{QUrl("http://home.example")});
  EXPECT_EQ(Open("mailto:me@home.example"), QList<QUrl>{QUrl("mailto:me@home.example")});
  EXPECT_EQ(Open("www.home.example"), QList<QUrl>{QUrl("http://www.home.example")});
  EXPECT_EQ(Open("Gyre.rtf"), QList<QUrl>{InFolder("Gyre.rtf")});
  // No other scheme gets through: such a text can only name a file here.
  EXPECT_EQ(Open("javascript:alert(1)"), QList<QUrl>{InFolder("javascript:alert(1)")});
  const QList<QUrl> file = Open("file:///bin/sh");
  ASSERT_EQ(file.size(), 1);
  EXPECT_TRUE(file[0].toLocalFile().startsWith(QDir::currentPath() + "/"))
      << file[0].toString().toStdString();
  // An empty address opens nothing, not the current folder.
  EXPECT_TRUE(Open("").isEmpty());
}

TEST_F(ShellTest, ARecorderReceivesTheRequestsInstead) {
  QStringList recorded;
  SetShellOpenRecorder([&recorded](const QString& target) { recorded.append(target); });
  EXPECT_TRUE(Open("https://home.example").isEmpty());
  EXPECT_TRUE(Open("").isEmpty());
  SetShellOpenRecorder({});
  EXPECT_EQ(recorded, QStringList({"https://home.example", ""}));
  EXPECT_EQ(Open("https://home.example").size(), 1);
}

} // namespace

#include "Shell_test.moc"
