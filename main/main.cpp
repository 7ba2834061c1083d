#include <cstdio>
#include <cstring>

namespace {
void PrintHelp() {
  std::puts(
      "Usage: tesselle [options]\n"
      "  --help    show this text\n"
      "The game window is not available in this build yet.");
}
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") != 0) {
      std::fprintf(stderr, "unknown option: %s\n", argv[i]);
      PrintHelp();
      return 2;
    }
  }
  PrintHelp();
  return 0;
}
