// The yardstick for start-up: a bare Qt main window with a menu bar, about
// the size of the game's first window.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.menuBar()->addMenu(QStringLiteral("&Game"))->addAction(QStringLiteral("&New game"));
  window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&Contents"));
  window.setCentralWidget(new QWidget);
  window.setFixedSize(291, 260);
  window.show();
  return app.exec();
}
