#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {
std::function<void(const QString&)>& Recorder() {
  static std::function<void(const QString&)> recorder;
  return recorder;
}

// What the desktop is asked to open. Only the schemes of a web or mail
// address are passed on as such; any other text can name no more than a
// file in the current folder, so a stray scheme cannot start something else.
QUrl UrlFor(const QString& target) {
  if (target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
    return QUrl(target, QUrl::TolerantMode);
  const QUrl url(target, QUrl::TolerantMode);
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
      scheme == QLatin1String("ftp"))
    return url;
  if (target.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
    return QUrl(QStringLiteral("http://") + target, QUrl::TolerantMode);
  return QUrl::fromLocalFile(QDir::current().absoluteFilePath(target));
}
} // namespace

void ShellOpen(const QString& target) {
  if (Recorder()) {
    Recorder()(target);
    return;
  }
  // An empty address names nothing; the current folder must not open instead.
  if (target.trimmed().isEmpty()) return;
  QDesktopServices::openUrl(UrlFor(target));
}

void SetShellOpenRecorder(std::function<void(const QString&)> recorder) {
  Recorder() = std::move(recorder);
}
