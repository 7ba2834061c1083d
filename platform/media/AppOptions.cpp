/*
 * Turns the arguments into options in one pass from left to right, starting after the program
 * name. A repeated option keeps its last value, and the first bad argument ends the parse with an
 * ArgumentError. Paths are stored as given, without a look at the disk.
 */
#include "platform/media/AppOptions.h"

#include <charconv>
#include <string_view>

#include "platform/core/Errors.h"

namespace Platform {

namespace {
template <class T>
T Number(std::string_view option, std::string_view text, T min) {
  T value{};
  // The whole text must be used: "12x" stops at the x and is refused, as are empty text and a
  // value too large for T.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < min)
    throw ArgumentError(std::string(option) + " needs a number of at least " + std::to_string(min) + ", not \"" +
                        std::string(text) + "\"");
  return value;
}
}  // namespace

AppOptions AppOptions::Parse(int argc, const char* const* argv) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves i past the value so that the loop does not read it as an option. The next argument is
    // taken whatever it looks like: "--scene --headless" asks for a scene named "--headless".
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) throw ArgumentError(std::string(arg) + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad option after --help still throws.
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--scene") {
      o.scene = value();
      if (o.scene.empty()) throw ArgumentError("--scene needs a scene name");
    } else if (arg == "--resources") {
      o.resources = std::filesystem::path(value());
    } else if (arg == "--prefs") {
      o.prefs = std::filesystem::path(value());
    } else if (arg == "--frames") {
      o.frames = Number<long long>(arg, value(), 1);
    } else if (arg == "--screenshot") {
      o.screenshot = std::filesystem::path(value());
    } else if (arg == "--input") {
      o.input = std::filesystem::path(value());
    } else if (arg == "--seed") {
      // For an unsigned type from_chars accepts no minus sign, so "-1" fails to parse rather than
      // wrapping round.
      o.seed = Number<std::uint32_t>(arg, value(), 0);
    } else {
      throw ArgumentError("unknown option " + std::string(arg));
    }
  }
  // Done after the loop so that --frames counts on either side of --screenshot.
  if (o.screenshot && !o.frames) o.frames = 1;
  return o;
}

std::string AppOptions::HelpText() {
  return "Usage: tesselle [options]\n"
         "  --scene NAME       scene to open (default Menu; the gallery when it does not exist)\n"
         "  --resources DIR    resource folder (default: the build's resources, or $TESSELLE_RESOURCES)\n"
         "  --prefs DIR        folder of the saved preferences (default: $TESSELLE_PREFS or the user's data folder)\n"
         "  --headless         draw off-screen, without a display\n"
         "  --frames N         quit after N frames\n"
         "  --screenshot FILE  save the last frame as PNG (after --frames N, default 1)\n"
         "  --seed N           seed the board's random tiles, to replay a game\n"
         "  --input FILE       play scripted taps, swipes and keys (one \"<frame> <action> ...\" a line)\n"
         "  --help             show this text\n";
}

}  // namespace Platform
