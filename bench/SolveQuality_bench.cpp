// How short the solver's answers are, and how soon they come, on every
// puzzle. Two sets of positions:
// - walk positions: from solved, seeded random walks of L single steps,
//   no step undoing the one before, Walks of each L in WalkLengths. The
//   walk played backwards solves in L steps, so an answer longer than L is
//   surely not the shortest;
// - random positions: the colours within every orbit shuffled uniformly.
// Every position is solved twice: by SolveQuickly, the quick stage alone
// (timed as today_*: the solver as it was before the improvement), and by
// Solve, which tells the quick answer through its callback (first_*: the
// time until then) and returns the final one (final_*). Counters, per
// puzzle:
//   over_walk_*     the share of walk positions answered in more steps
//                   than their walk, in per cent;
//   excess_*        the mean of (answer - walk length) over them;
//   rand_med_*      the median answer on random positions;
//   *_med_ms, *_max_ms  median and worst time per position;
//   final_cpu_med_ms, final_cpu_max_ms  the same for Solve in processor
//                   time of the solving thread, which other programs on
//                   the machine do not swell;
//   peak_rss_mb     the process's peak resident memory so far;
// and where the exact distances are known (puzzles whose orbits each turn
// alone and are small enough to be searched whole, such as 5/1):
//   shortest_*      the share of random positions answered in the fewest
//                   steps there are, in per cent; worst_over_* the most
//                   steps an answer had too many.
// BM_SolveQualityAll adds up the walk counts of the puzzles run before it.
// Every answer is replayed on the board and must solve it.
//   gyrandel_bench --benchmark_filter=BM_SolveQuality
#include "Solve_bench.h"

#include "core/Walks.h"

#include "model/BoardKinds.h"
#include "model/Random.h"
#include "model/Scrambler.h"
#include "model/Turn.h"
#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr std::array WalkLengths = {10, 15, 20, 25, 30, 40};
constexpr int Walks = 10;           // of each length, per puzzle
constexpr int RandomPositions = 20; // per puzzle

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::time_point from, TClock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

template <typename T> double Median(std::vector<T> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return static_cast<double>(values[values.size() / 2]);
}

template <typename T> double Worst(const std::vector<T>& values) {
  return values.empty() ? 0 : static_cast<double>(*std::max_element(values.begin(), values.end()));
}

// The processor time the calling thread has used.
double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

using namespace walks;

// The orbits of a position's cells: the classes its rings join.
std::vector<std::vector<int>> Orbits(const TPosition& position) {
  std::vector<int> parent(position.Colours.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&](int cell) {
    while (parent[static_cast<std::size_t>(cell)] != cell)
      cell = parent[static_cast<std::size_t>(cell)];
    return cell;
  };
  for (const TPositionRing& ring : position.Rings)
    for (std::size_t i = 1; i < ring.Cells.size(); ++i)
      parent[static_cast<std::size_t>(root(ring.Cells[i]))] = root(ring.Cells[0]);
  std::map<int, std::vector<int>> byRoot;
  for (int cell = 0; cell < static_cast<int>(parent.size()); ++cell)
    byRoot[root(cell)].push_back(cell);
  std::vector<std::vector<int>> orbits;
  for (auto& [rootCell, cells] : byRoot)
    orbits.push_back(std::move(cells));
  return orbits;
}

// Uniformly random colours within every orbit of the solved board.
void Shuffle(TBoard& board, TRandom& random) {
  const TPosition position = CapturePosition(board);
  for (const std::vector<int>& orbit : Orbits(position)) {
    std::vector<int> colours;
    for (int cell : orbit)
      colours.push_back(position.Colours[static_cast<std::size_t>(cell)]);
    for (int i = static_cast<int>(colours.size()) - 1; i > 0; --i)
      std::swap(colours[static_cast<std::size_t>(i)],
                colours[static_cast<std::size_t>(random.Below(i + 1))]);
    for (std::size_t i = 0; i < orbit.size(); ++i)
      board.CellAt(orbit[i] / position.Cols + 1, orbit[i] % position.Cols + 1)->Colour = colours[i];
  }
}

// Exact distances, where the puzzle is a product of orbits that each turn
// alone (every ring within one orbit) and are small enough to search whole:
// the distance of a position is then the sum of its orbits' distances,
// each found breadth-first over the orbit's arrangements of colours.
class TExactDistances {
public:
  static constexpr std::size_t MaxArrangements = 2'000'000;

  explicit TExactDistances(const TPosition& solved) {
    for (std::vector<int>& cells : Orbits(solved)) {
      TOrbit orbit;
      orbit.Cells = std::move(cells);
      std::vector<int> place(solved.Colours.size(), -1);
      for (std::size_t i = 0; i < orbit.Cells.size(); ++i)
        place[static_cast<std::size_t>(orbit.Cells[i])] = static_cast<int>(i);
      for (const TPositionRing& ring : solved.Rings)
        if (place[static_cast<std::size_t>(ring.Cells[0])] >= 0) {
          std::vector<int> local;
          for (int cell : ring.Cells)
            local.push_back(place[static_cast<std::size_t>(cell)]);
          orbit.Rings.push_back(std::move(local));
        }
      if (orbit.Cells.size() > 16 || !Search(orbit, solved)) return;
      orbits_.push_back(std::move(orbit));
    }
    known_ = true;
  }

  bool Known() const { return known_; }

  int Distance(const TPosition& position) const {
    int distance = 0;
    for (const TOrbit& orbit : orbits_) {
      std::uint64_t code = 0;
      for (std::size_t i = 0; i < orbit.Cells.size(); ++i)
        code |=
            static_cast<std::uint64_t>(position.Colours[static_cast<std::size_t>(orbit.Cells[i])])
            << (4 * i);
      distance += orbit.Find(code);
    }
    return distance;
  }

private:
  struct TOrbit {
    std::vector<int> Cells;
    std::vector<std::vector<int>> Rings; // by place in Cells, as the board turns them
    std::vector<std::uint64_t> Entries;  // sorted: code << 8 | distance
    // The distance of an arrangement, or -1 when not met.
    int Find(std::uint64_t code) const {
      const auto it = std::lower_bound(Entries.begin(), Entries.end(), code << 8);
      return it != Entries.end() && *it >> 8 == code ? static_cast<int>(*it & 0xFF) : -1;
    }
  };

  // A ring's turn on an orbit's code: contents move one place on, as
  // TBtn::Advance does (Retreat the other way).
  static std::uint64_t Turn(std::uint64_t code, const std::vector<int>& ring, bool advance) {
    const int n = static_cast<int>(ring.size());
    std::uint64_t turned = code;
    for (int i = 0; i < n; ++i) {
      const int from = advance ? (i + n - 1) % n : (i + 1) % n;
      const std::uint64_t colour = code >> (4 * ring[static_cast<std::size_t>(from)]) & 0xF;
      turned &= ~(0xFULL << (4 * ring[static_cast<std::size_t>(i)]));
      turned |= colour << (4 * ring[static_cast<std::size_t>(i)]);
    }
    return turned;
  }

  // Breadth-first, a layer at a time. The arrangements met are kept as one
  // sorted array of entries (code << 8 | distance), a few megabytes, so
  // that the measure does not swell the memory reported.
  static bool Search(TOrbit& orbit, const TPosition& solved) {
    std::uint64_t home = 0;
    for (std::size_t i = 0; i < orbit.Cells.size(); ++i)
      home |= static_cast<std::uint64_t>(solved.Colours[static_cast<std::size_t>(orbit.Cells[i])])
              << (4 * i);
    std::vector<std::uint64_t> layer{home};
    orbit.Entries = {home << 8};
    for (std::uint64_t depth = 1; !layer.empty(); ++depth) {
      std::vector<std::uint64_t> next;
      for (std::uint64_t code : layer)
        for (const std::vector<int>& ring : orbit.Rings)
          for (bool advance : {false, true})
            next.push_back(Turn(code, ring, advance));
      std::sort(next.begin(), next.end());
      next.erase(std::unique(next.begin(), next.end()), next.end());
      std::erase_if(next, [&](std::uint64_t code) { return orbit.Find(code) >= 0; });
      std::vector<std::uint64_t> merged;
      merged.reserve(orbit.Entries.size() + next.size());
      std::vector<std::uint64_t> added;
      for (std::uint64_t code : next)
        added.push_back(code << 8 | depth);
      std::merge(orbit.Entries.begin(), orbit.Entries.end(), added.begin(), added.end(),
                 std::back_inserter(merged));
      orbit.Entries.swap(merged);
      if (orbit.Entries.size() > MaxArrangements) return false;
      layer = std::move(next);
    }
    return true;
  }

  bool known_ = false;
  std::vector<TOrbit> orbits_;
};

// The exact distances of the positions, or -1 each where they are not
// known. Worked out in a child process, so that the memory of the search
// does not count in the peak reported for the solver.
std::vector<int> ExactDistances(const TPosition& solved, const std::vector<TPosition>& positions) {
  std::vector<int> distances(positions.size(), -1);
  int fds[2];
  if (pipe(fds) != 0) return distances;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const TExactDistances exact(solved);
    for (std::size_t i = 0; i < positions.size(); ++i)
      distances[i] = exact.Known() ? exact.Distance(positions[i]) : -1;
    const auto bytes = static_cast<ssize_t>(distances.size() * sizeof(int));
    _exit(write(fds[1], distances.data(), static_cast<std::size_t>(bytes)) == bytes ? 0 : 1);
  }
  close(fds[1]);
  if (child > 0) {
    const std::size_t bytes = distances.size() * sizeof(int);
    std::size_t got = 0;
    auto* out = reinterpret_cast<char*>(distances.data());
    for (ssize_t n; got < bytes && (n = read(fds[0], out + got, bytes - got)) > 0;)
      got += static_cast<std::size_t>(n);
    waitpid(child, nullptr, 0);
    if (got != bytes) std::fill(distances.begin(), distances.end(), -1);
  }
  close(fds[0]);
  return distances;
}

// The walk counts of every puzzle run so far, for BM_SolveQualityAll.
struct TTotals {
  int Walks = 0, OverFirst = 0, Over = 0;
};
TTotals& Totals() {
  static TTotals totals;
  return totals;
}

void BM_SolveQuality(benchmark::State& state, int kind, int level) {
  struct TRun {
    int Length = 0; // the walk's; 0 for a random position
    std::size_t Today = 0, First = 0, Final = 0;
    double TodayMs = 0, FirstMs = 0, FinalMs = 0, FinalCpuMs = 0;
    int Exact = -1;
  };
  std::vector<TRun> runs;
  for (auto _ : state) {
    TRandom random(20270101 + static_cast<std::uint64_t>(kind * 10 + level));
    // The puzzle's tables are made before the timing starts.
    {
      const auto board = CreateBoard(kind, level, false);
      Scramble(*board, 3, 33, random);
      benchmark::DoNotOptimize(Solve(CapturePosition(*board)));
    }
    const auto solved = CreateBoard(kind, level, false);

    std::vector<std::unique_ptr<TBoard>> boards;
    std::vector<int> lengths;
    for (int length : WalkLengths)
      for (int walk = 0; walk < Walks; ++walk) {
        boards.push_back(CreateBoard(kind, level, false));
        Walk(*boards.back(), length, random);
        lengths.push_back(length);
      }
    for (int i = 0; i < RandomPositions; ++i) {
      boards.push_back(CreateBoard(kind, level, false));
      Shuffle(*boards.back(), random);
      lengths.push_back(0);
    }
    std::vector<TPosition> positions;
    for (const auto& board : boards)
      positions.push_back(CapturePosition(*board));
    // Only puzzles of small orbits that turn alone can have them: 5/1.
    const std::vector<int> exact = kind == 5 && level == 1
                                       ? ExactDistances(CapturePosition(*solved), positions)
                                       : std::vector<int>(positions.size(), -1);
    for (std::size_t i = 0; i < boards.size(); ++i) {
      const TBoard& board = *boards[i];
      const TPosition position = CapturePosition(board);
      TRun run;
      run.Length = lengths[i];
      if (run.Length == 0) run.Exact = exact[i];

      auto start = TClock::now();
      const auto today = SolveQuickly(position);
      run.TodayMs = Milliseconds(start, TClock::now());

      std::optional<std::vector<TSolveStep>> first;
      TClock::time_point firstAt;
      start = TClock::now();
      const double cpuStart = ThreadCpuMilliseconds();
      const auto final = Solve(position, {}, [&](const std::vector<TSolveStep>& steps) {
        firstAt = TClock::now();
        first = steps;
      });
      const auto end = TClock::now();
      run.FinalCpuMs = ThreadCpuMilliseconds() - cpuStart;
      if (!today || !first || !final) {
        state.SkipWithError("a position was not solved");
        return;
      }
      if (!Solves(kind, board, *today) || !Solves(kind, board, *first) ||
          !Solves(kind, board, *final)) {
        state.SkipWithError("an answer did not solve its position");
        return;
      }
      run.FirstMs = Milliseconds(start, firstAt);
      run.FinalMs = Milliseconds(start, end);
      run.Today = today->size();
      run.First = first->size();
      run.Final = final->size();
      runs.push_back(run);
    }
  }

  int walks = 0, overFirst = 0, over = 0;
  double excessFirst = 0, excess = 0;
  std::vector<std::size_t> randomFirst, randomFinal;
  std::vector<double> today, first, final, finalCpu;
  int exactCount = 0, shortestFirst = 0, shortest = 0;
  std::size_t worstOverFirst = 0, worstOver = 0;
  for (const TRun& run : runs) {
    today.push_back(run.TodayMs);
    first.push_back(run.FirstMs);
    final.push_back(run.FinalMs);
    finalCpu.push_back(run.FinalCpuMs);
    if (run.Length > 0) {
      ++walks;
      overFirst += run.First > static_cast<std::size_t>(run.Length);
      over += run.Final > static_cast<std::size_t>(run.Length);
      excessFirst += static_cast<double>(run.First) - run.Length;
      excess += static_cast<double>(run.Final) - run.Length;
    } else {
      randomFirst.push_back(run.First);
      randomFinal.push_back(run.Final);
    }
    if (run.Exact >= 0) {
      ++exactCount;
      const auto fewest = static_cast<std::size_t>(run.Exact);
      shortestFirst += run.First == fewest;
      shortest += run.Final == fewest;
      worstOverFirst = std::max(worstOverFirst, run.First - fewest);
      worstOver = std::max(worstOver, run.Final - fewest);
    }
  }
  Totals().Walks += walks;
  Totals().OverFirst += overFirst;
  Totals().Over += over;
  const double perWalk = 1.0 / std::max(1, walks);
  state.counters["over_walk_first"] = 100.0 * overFirst * perWalk;
  state.counters["over_walk"] = 100.0 * over * perWalk;
  state.counters["excess_first"] = excessFirst * perWalk;
  state.counters["excess"] = excess * perWalk;
  state.counters["rand_med_first"] = Median(randomFirst);
  state.counters["rand_med"] = Median(randomFinal);
  state.counters["today_med_ms"] = Median(today);
  state.counters["first_med_ms"] = Median(first);
  state.counters["today_max_ms"] = Worst(today);
  state.counters["first_max_ms"] = Worst(first);
  state.counters["final_med_ms"] = Median(final);
  state.counters["final_max_ms"] = Worst(final);
  state.counters["final_cpu_med_ms"] = Median(finalCpu);
  state.counters["final_cpu_max_ms"] = Worst(finalCpu);
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
  if (exactCount > 0) {
    state.counters["shortest_first"] = 100.0 * shortestFirst / exactCount;
    state.counters["shortest"] = 100.0 * shortest / exactCount;
    state.counters["worst_over_first"] = static_cast<double>(worstOverFirst);
    state.counters["worst_over"] = static_cast<double>(worstOver);
  }
}

void BM_SolveQualityAll(benchmark::State& state) {
  for (auto _ : state) {
  }
  const TTotals& totals = Totals();
  const double perWalk = 1.0 / std::max(1, totals.Walks);
  state.counters["walks"] = totals.Walks;
  state.counters["over_walk_first"] = 100.0 * totals.OverFirst * perWalk;
  state.counters["over_walk"] = 100.0 * totals.Over * perWalk;
}

} // namespace

void RegisterSolveQualityBenchmarks() {
  for (int kind = 1; kind <= KindCount; ++kind)
    for (int level = 1; level <= LevelCount; ++level)
      benchmark::RegisterBenchmark(
          ("BM_SolveQuality/" + std::to_string(kind) + "/" + std::to_string(level)).c_str(),
          BM_SolveQuality, kind, level)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_SolveQualityAll", BM_SolveQualityAll)->Iterations(1);
}
