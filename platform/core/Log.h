#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// One-line log. Lines go to stderr; tests install a sink to read them.
class Log {
 public:
  enum class Level { Debug, Info, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Debug(std::string_view line);
  static void Info(std::string_view line);
  static void Error(std::string_view line);

  // Replaces the output (nullptr restores stderr). Returns the previous sink.
  static Sink SetSink(Sink sink);

 private:
  static void Write(Level level, std::string_view line);
};

}  // namespace Platform
