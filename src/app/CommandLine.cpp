#include "app/CommandLine.hpp"

#include "engine/DataFolder.hpp"

namespace tessivane {

CommandLine CommandLine::Parse(const std::vector<std::string>& argv) {
    CommandLine line;
    std::size_t i = 0;
    for (; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--data-dir") {
            if (i + 1 >= argv.size() || argv[i + 1].empty()) {
                line.error = "--data-dir needs a folder";
                return line;
            }
            line.dataDir = std::filesystem::path(argv[++i]);
        } else if (arg.rfind("--data-dir=", 0) == 0 && arg.size() > 11) {
            line.dataDir = std::filesystem::path(arg.substr(11));
        } else if (!arg.empty() && arg[0] == '-') {
            line.error = "unknown option " + arg;
            return line;
        } else {
            break;
        }
    }
    line.command = i < argv.size() ? argv[i++] : "play";
    line.args.assign(argv.begin() + static_cast<std::ptrdiff_t>(i), argv.end());
    return line;
}

std::filesystem::path CommandLine::DataFolderPath() const {
    return dataDir ? *dataDir : DataFolder::Default();
}

} // namespace tessivane
