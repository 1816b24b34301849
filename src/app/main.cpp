// tessivane: the game's one executable. Parses the command line and hands
// over to the command it names.

#include <cstdio>
#include <span>
#include <string_view>

namespace {

constexpr std::string_view kUsage = R"(usage: tessivane [--data-dir DIR] [COMMAND ...]

commands:
  play                 open the game in a window (the default)
  save ...             show, decode, encode, check, export and import the stored record

options:
  --data-dir DIR       keep settings, saves and logs in DIR
  --help               show this text
  --version            show the version
)";

} // namespace

int main(int argc, char** argv) {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage.data(), stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("tessivane %s\n", TESSIVANE_VERSION);
            return 0;
        }
    }
    std::fputs("tessivane: the game window is not built yet; see --help\n", stderr);
    return 2;
}
