/*
 * Flattens each message to one line and hands it to the installed sink, or to stderr when there is
 * none. The sink is shared without a lock, so logging and SetSink belong on one thread.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <string>

namespace Platform {
namespace {
// Built on first use, so it exists even for a log call made during static initialisation.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Debug:
      return "debug";
    case Log::Level::Info:
      return "info";
    case Log::Level::Error:
      return "error";
  }
  return "log";
}
}  // namespace

void Log::Debug(std::string_view line) { Write(Level::Debug, line); }
void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::Write(Level level, std::string_view line) {
  // Keep it one line whatever the message holds.
  std::string flat(line);
  for (char& c : flat) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  // An empty std::function tests false, which is how a null sink brings stderr back.
  if (auto& sink = CurrentSink()) {
    sink(level, flat);
    return;
  }
  std::fprintf(stderr, "[tesselle %s] %s\n", Prefix(level), flat.c_str());
}

}  // namespace Platform
