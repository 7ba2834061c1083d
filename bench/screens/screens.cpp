// The real screens against the floor program: the first drawn frame and the steady frame CPU of
// the map, the game screen idle and in play and each dialog open, and the worst frame of a minute
// of seeded random play. Every case runs in a process of its own, interleaved with bench_floor
// on the same driver and frame counts; medians of the runs are printed with their ratios.
//   bench_screens [--rounds N] [--only NAME,NAME]     the table (21 rounds unless told)
//   bench_screens --case NAME SINCE                    one run of one case (what the table runs)
// SINCE is the wall time (ms, steady clock) at which the driver started the run: the first drawn
// frame counts from there, so that starting the process and loading its libraries count too.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "BenchClock.h"
#include "BenchReport.h"
#include "ScreenCases.h"
#include "ScreenRun.h"
#include "Spawn.h"
#include "platform/core/Allocator.h"
#include "platform/core/Log.h"

namespace {

struct Runs {
  std::vector<Bench::Report> game, floor;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class F>
double Median(const std::vector<Bench::Report>& reports, F field) {
  std::vector<double> values;
  for (const Bench::Report& r : reports) values.push_back(field(r));
  return Median(values);
}

std::string Since() {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", Bench::WallMs());
  return text;
}

Bench::Report Run(const std::string& program, const std::vector<std::string>& args) {
  const auto report = Bench::Parse(Bench::RunProgram(program, args));
  if (!report) throw std::runtime_error(program + " printed no figures");
  return *report;
}

void Row(const std::string& measure, double game, double floor, const char* target, bool met, double drawn = -1) {
  char share[16] = "";
  if (drawn >= 0) std::snprintf(share, sizeof share, "%.0f%%", drawn * 100);
  std::printf("%-34s %9.2f %9.2f %+10.2f %7.1fx %6s   %-14s %s\n", measure.c_str(), game, floor, game - floor,
              floor > 0 ? game / floor : 0.0, share, target, met ? "met" : "NOT MET");
}

int Table(int rounds, const std::vector<std::string>& only) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string floorProgram = (self.parent_path() / "bench_floor").string();
  std::vector<std::pair<const Bench::ScreenCase*, Runs>> results;
  for (const Bench::ScreenCase& c : Bench::ScreenCases())
    if (only.empty() || std::find(only.begin(), only.end(), c.name) != only.end()) results.push_back({&c, {}});
  for (int round = 0; round < rounds; ++round)
    for (auto& [c, runs] : results) {
      const int settle = c->settle * (1 + static_cast<int>(c->taps.size()));
      auto floorArgs = [&] {
        return std::vector<std::string>{Since(), std::to_string(settle), std::to_string(c->measured)};
      };
      // Which goes first alternates, so that neither always meets a warmer machine.
      if (round % 2) runs.floor.push_back(Run(floorProgram, floorArgs()));
      runs.game.push_back(Run(self.string(), {"--case", c->name, Since()}));
      if (!(round % 2)) runs.floor.push_back(Run(floorProgram, floorArgs()));
    }
  std::printf(
      "%d interleaved runs per case, medians in ms; off-screen, software renderer, 540x960, 30 fps clock;\n"
      "drawn: the share of measured frames the game drew (the others were the same as the last)\n",
      rounds);
  std::printf("%-34s %9s %9s %10s %8s %6s   %-14s\n", "measure", "game", "floor", "game-floor", "ratio", "drawn",
              "target");
  auto first = [](const Bench::Report& r) { return r.firstMs; };
  auto frame = [](const Bench::Report& r) { return r.frameMs; };
  auto worst = [](const Bench::Report& r) { return r.worstMs; };
  for (auto& [c, runs] : results) {
    const std::string name = c->name;
    if (name == "menu" || name == "game") {
      const double g = Median(runs.game, first), f = Median(runs.floor, first);
      Row("first drawn frame, " + std::string(c->scene), g, f, "<= 2x floor", g <= 2 * f);
    }
    if (c->play == Bench::Play::Random) {
      const double g = Median(runs.game, worst), f = Median(runs.floor, worst);
      Row("worst frame, 60 s random play", g, f, "<= 33 ms", g <= 33);
      continue;
    }
    const double g = Median(runs.game, frame), f = Median(runs.floor, frame);
    const double allowed = name == "menu" ? 1 : 2;
    Row("steady frame CPU, " + name, g, f, name == "menu" ? "<= floor + 1" : "<= floor + 2", g <= f + allowed,
        Median(runs.game, [](const Bench::Report& r) { return r.drawn; }));
  }
  return 0;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    if (comma > from) out.push_back(text.substr(from, comma - from));
    from = comma + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Platform::KeepLargeBuffers();  // as the game does
  try {
    // A first frame swings by a millisecond from run to run on a busy machine: a median of five
    // could land either side of a target; of 21 it holds (a minute for the whole table).
    int rounds = 21;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      const bool hasValue = i + 1 < argc;
      if (arg == "--case" && i + 2 < argc) {
        const Bench::ScreenCase* c = Bench::FindScreenCase(argv[i + 1]);
        if (!c) throw std::runtime_error(std::string("no case ") + argv[i + 1]);
        Platform::Log::SetSink([](Platform::Log::Level level, std::string_view line) {
          if (level == Platform::Log::Level::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        Bench::Print(Bench::RunScreenCase(*c, std::atof(argv[i + 2])));
        return 0;
      }
      if (arg == "--rounds" && hasValue) {
        rounds = std::max(1, std::atoi(argv[++i]));
      } else if (arg == "--only" && hasValue) {
        only = Split(argv[++i]);
      } else {
        std::fprintf(stderr, "usage: bench_screens [--rounds N] [--only NAME,NAME] | --case NAME SINCE\n");
        return 2;
      }
    }
    return Table(rounds, only);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_screens: %s\n", e.what());
    return 1;
  }
}
