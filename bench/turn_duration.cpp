// Measures the real duration of one animated turn against its ideal,
// (passes - 1) x pause: a square ring at step 5 and pause 15 takes 8
// passes, so 105 ms. Run it under Xvfb for a real window system (wherever
// the pointer rests):
//   DISPLAY=:97 build/bin/gyrandel_turn_bench [turns]
#include "game/BoardView.h"
#include "game/MainWindow.h"
#include "platform/Application.h"
#include "store/DataFile.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;

  // A working folder with the shipped data file, set to step 5, pause 15.
  const fs::path work = fs::temp_directory_path() / "gyrandel-turn-bench";
  fs::create_directories(work);
  {
    TEncriptor shipped(GYRE_SHARE_DIR "/Gyre.dat", true);
    auto entries = shipped.Entries();
    for (auto& line : entries) {
      if (line.rfind("DELTAMOVE=", 0) == 0) line = "DELTAMOVE=5";
      if (line.rfind("SMOOTH=", 0) == 0) line = "SMOOTH=15";
      if (line.rfind("TURNHINTCOUNT=", 0) == 0) line = "TURNHINTCOUNT=0";
    }
    std::ofstream(work / "Gyre.dat", std::ios::binary) << TEncriptor::Encipher(entries);
  }
  fs::current_path(work);

  TPuz1 window;
  window.show();
  QApplication::processEvents();
  window.NewGameItemClick();
  QApplication::processEvents();

  TBtn* centre = window.Board()->CentreAt(2, 2);
  if (!centre) return 1;

  // A turn runs from the click until its last piece has arrived; the
  // passes are paced by the window's timer while the event loop runs.
  const double ideal = (8 - 1) * 15.0;
  std::vector<double> ms;
  for (int i = 0; i < turns; ++i) {
    QElapsedTimer timer;
    timer.start();
    window.CentreClick(*centre, i % 2);
    while (window.Turning())
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ms.push_back(timer.nsecsElapsed() / 1e6);
    QApplication::processEvents();
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  std::printf("turns: %d  ideal: %.1f ms  median: %.2f ms  min: %.2f ms  max: %.2f ms  "
              "over ideal (median): %.1f %%\n",
              turns, ideal, median, ms.front(), ms.back(), (median / ideal - 1) * 100);
  window.Session().NewBoard(0, 0, false); // no game left, so no question on closing
  return 0;
}
