// The layer table of README.md ("Layout") is the rule for includes: a file
// under src/ includes only from its own row and from the folders its row's
// "may include" column names, or from those its line in the table of
// exceptions names (with a reason). The table lists exactly the folders
// that exist, and every exception is still used. Failures say which line to
// change, or which row to add.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tessivane::test {
namespace {

namespace fs = std::filesystem;

// Must stay above kSrc: globals in one source file are initialised from top to bottom, and kSrc is
// built from this value.
const fs::path kSourceDir = TESSIVANE_SOURCE_DIR;
const fs::path kSrc = kSourceDir / "src";

struct Row {
    std::set<std::string> folders; // relative to src/, without the trailing slash
    // Names are compared exactly. A file of a folder that the table also lists by itself needs
    // that folder's own name here, so `state` does not cover a separately listed `state/save`.
    std::set<std::string> mayInclude;
    // Lets the row include from all folders, but does not lift the SDL rule, which is checked on
    // its own.
    bool everything = false;
};

// The layer table and its exceptions: file (relative to src/) -> the
// folders it may include beyond its row's.
struct Layout {
    std::vector<Row> rows;
    std::map<std::string, std::set<std::string>> exceptions;
};

// Tells an exception line from a layer row. Only the text from the last dot counts:
// `src/app/Main.cpp` ends in ".cpp" and is a file, while `src/state/` has no dot and is a folder.
bool NamesAFile(const std::string& word) {
    const auto dot = word.rfind('.');
    return dot != std::string::npos && (word.substr(dot) == ".cpp" || word.substr(dot) == ".hpp");
}

// The words in backticks of `text`.
std::vector<std::string> Quoted(const std::string& text) {
    std::vector<std::string> words;
    for (auto open = text.find('`'); open != std::string::npos; open = text.find('`', open)) {
        const auto close = text.find('`', open + 1);
        // A backtick without a partner ends the search, and the words found so far are kept.
        if (close == std::string::npos) {
            break;
        }
        words.push_back(text.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return words;
}

// `src/state/` or `economy/` -> "state", "economy".
std::string FolderName(std::string word) {
    // Also used on the file names of exceptions: `src/app/Main.cpp` becomes "app/Main.cpp", the
    // form in which the include test looks files up.
    if (word.rfind("src/", 0) == 0) {
        word.erase(0, 4);
    }
    // RowOf adds the slash itself, so one left here would keep the folder from matching.
    while (!word.empty() && word.back() == '/') {
        word.pop_back();
    }
    return word;
}

// The line must not be empty, since substr(1) would throw. "| a | b | c |" gives " a ", " b " and
// " c ": the spaces stay, and the closing bar adds no fourth cell.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line.substr(1)); // after the leading '|'
    while (std::getline(in, cell, '|')) {
        cells.push_back(cell);
    }
    return cells;
}

// The rows under "## Layout" whose first column names src/ folders (the
// layers) or a file of src/ (an exception).
Layout ReadTable(std::string& error) {
    std::ifstream in(kSourceDir / "README.md");
    bool inLayout = false;
    Layout layout;
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading opens or closes the section. A "### " heading does not match,
        // because its third character is '#', so tables in subsections of Layout are read too.
        if (line.rfind("## ", 0) == 0) {
            inLayout = line == "## Layout";
            continue;
        }
        // Skips prose as well as the table's header and separator lines, which do not start with a
        // quoted src/ path.
        if (!inLayout || line.rfind("| `src/", 0) != 0) {
            continue;
        }
        const std::vector<std::string> cells = Cells(line);
        const std::vector<std::string> first = Quoted(cells.at(0));
        if (first.size() == 1 && NamesAFile(first.front())) {
            // An exception needs three cells: the file, at least one folder in backticks, and a
            // reason that is not blank.
            if (cells.size() < 3 || Quoted(cells[1]).empty() ||
                cells[2].find_first_not_of(' ') == std::string::npos) {
                error = "README.md: the exception \"" + line +
                        "\" needs the folders it may also include and why";
                return {};
            }
            // Several lines for the same file add up instead of replacing each other.
            auto& extra = layout.exceptions[FolderName(first.front())];
            for (const std::string& word : Quoted(cells[1])) {
                extra.insert(FolderName(word));
            }
            continue;
        }
        if (cells.size() < 3) {
            error = "README.md: the layer row \"" + line + "\" has no \"may include\" column";
            return {};
        }
        Row row;
        for (const std::string& word : first) {
            row.folders.insert(FolderName(word));
        }
        // Searched in the whole cell, so the word counts with or without backticks.
        row.everything = cells[2].find("everything") != std::string::npos;
        for (const std::string& word : Quoted(cells[2])) {
            row.mayInclude.insert(FolderName(word));
        }
        layout.rows.push_back(std::move(row));
    }
    // Also reached when README.md cannot be opened, as the loop then reads no line.
    if (layout.rows.empty()) {
        error = "README.md has no layer table under \"## Layout\"";
    }
    return layout;
}

// The row of the most specific folder of `path` (relative to src/), or nullptr.
const Row* RowOf(const std::vector<Row>& rows, const std::string& path, std::string& folder) {
    // The result points into `rows`, and callers compare such pointers to see whether two files
    // share a row, so both lookups must use the same unchanged vector.
    const Row* found = nullptr;
    folder.clear();
    for (const Row& row : rows) {
        for (const std::string& candidate : row.folders) {
            // The added slash keeps `state` from matching "statement/X.hpp". For
            // "state/save/X.hpp" both `state` and `state/save` match, and the longer name wins
            // whatever the order of the rows. A file directly in src/ matches nothing.
            if (path.rfind(candidate + "/", 0) == 0 && candidate.size() > folder.size()) {
                folder = candidate;
                found = &row;
            }
        }
    }
    return found;
}

// The folders of src/ that hold sources: each top-level folder, and each
// of their subfolders that the table names as a layer of its own.
std::set<std::string> SourceFolders() {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(kSrc)) {
        if (entry.is_directory()) {
            folders.insert(entry.path().filename().string());
        }
    }
    return folders;
}

std::optional<std::string> QuotedInclude(const std::string& line) {
    const auto hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) {
        return std::nullopt;
    }
    const auto open = line.find('"', hash);
    // Passes a missing opening quote on as npos, so that the one check below covers both quotes.
    // Searching from npos + 1 would wrap to 0 and start again at the beginning of the line.
    const auto close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) {
        return std::nullopt;
    }
    return line.substr(open + 1, close - open - 1);
}

// Needed beside QuotedInclude, which returns nothing for includes in angle brackets. The prefix
// matches <SDL.h> as well as <SDL2/SDL.h>.
bool IncludesSdl(const std::string& line) {
    const auto hash = line.find_first_not_of(" \t");
    return hash != std::string::npos && line.compare(hash, 8, "#include") == 0 &&
           line.find("<SDL", hash) != std::string::npos;
}

class LayerTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const Layout layout = ReadTable(error);
        // A fatal failure in SetUp keeps the test body from running, so no test judges the sources
        // by an empty or half-read table.
        ASSERT_TRUE(error.empty()) << error;
        rows = layout.rows;
        exceptions = layout.exceptions;
    }
    std::vector<Row> rows;
    std::map<std::string, std::set<std::string>> exceptions;
};

TEST_F(LayerTableTest, ListsExactlyTheFoldersOfSrc) {
    std::set<std::string> listed;
    for (const Row& row : rows) {
        listed.insert(row.folders.begin(), row.folders.end());
        for (const std::string& target : row.mayInclude) {
            EXPECT_TRUE(fs::is_directory(kSrc / target))
                << "README.md's layer table lets a row include `" << target
                << "/`, which does not exist under src/: remove it from that row";
        }
    }
    for (const std::string& folder : listed) {
        EXPECT_TRUE(fs::is_directory(kSrc / folder))
            << "README.md's layer table lists `src/" << folder
            << "/`, which does not exist: remove it from the table";
    }
    // The opposite direction: a folder on disk must itself be listed. Naming only a subfolder such
    // as `src/state/save/` would not cover `src/state/`.
    for (const std::string& folder : SourceFolders()) {
        EXPECT_TRUE(listed.contains(folder))
            << "`src/" << folder << "/` is in no row of README.md's layer table (\"## Layout\"): "
            << "add it to the row of its layer (ARCHITECTURE.md, section 2), and name it in the "
            << "\"may include\" column of the rows above that use it";
    }
}

TEST_F(LayerTableTest, EveryIncludeOfSrcFollowsTheTable) {
    std::vector<std::string> breaks;
    // Starts with every exception and loses each one that an include needs; what is left at the
    // end is out of date.
    std::map<std::string, std::set<std::string>> unusedExceptions = exceptions;
    for (const auto& entry : fs::recursive_directory_iterator(kSrc)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) {
            continue;
        }
        // generic_string() writes forward slashes on every platform, as the keys read from
        // README.md do.
        const std::string path = fs::relative(entry.path(), kSrc).generic_string();
        std::string from;
        const Row* row = RowOf(rows, path, from);
        if (row == nullptr) {
            continue; // reported by ListsExactlyTheFoldersOfSrc
        }
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::string where = "src/" + path + ":" + std::to_string(number) + ": ";
            // This rule is fixed here, not read from the table, and neither an exception nor
            // "everything" lifts it.
            if (IncludesSdl(line) && from != "frontend" && from != "app") {
                breaks.push_back(where + "only src/frontend/ and src/app/ include SDL");
            }
            const std::optional<std::string> include = QuotedInclude(line);
            // Includes are looked up relative to src/. A quoted header that is not found there,
            // such as a library's, is not judged.
            if (!include || !fs::exists(kSrc / *include)) {
                continue;
            }
            std::string to;
            const Row* target = RowOf(rows, *include, to);
            // Folders listed in the same row may include each other. A target without a row cannot
            // be judged here.
            if (target == nullptr || target == row || row->everything ||
                row->mayInclude.contains(to)) {
                continue;
            }
            // Looks in `exceptions`, not in the shrinking copy: a second include from the same
            // folder would otherwise be reported after the first had used the entry up. An
            // exception for something the row already allows never gets here and so counts as
            // unused.
            if (const auto exception = exceptions.find(path);
                exception != exceptions.end() && exception->second.contains(to)) {
                unusedExceptions[path].erase(to);
                continue;
            }
            breaks.push_back(where + "`" + from + "/` may not include \"" + *include + "\" (`" +
                             to + "/` is not in its row's \"may include\" column of " +
                             "README.md): when the layers of ARCHITECTURE.md allow it, add `" + to +
                             "/` to that column; else move the type to a folder it may "
                             "include, or turn the dependency around");
        }
    }
    // Also catches exceptions whose file has been deleted or renamed, since no source file visited
    // above could use them.
    for (const auto& [file, folders] : unusedExceptions) {
        for (const std::string& folder : folders) {
            breaks.push_back("README.md lets src/" + file + " include from `" + folder +
                             "/`, which it no longer does: remove that from its exception");
        }
    }
    // All breaks are gathered into one message, so a single run shows everything there is to
    // change.
    std::string report;
    for (const std::string& line : breaks) {
        report += "  " + line + "\n";
    }
    EXPECT_TRUE(breaks.empty()) << "includes that break the layer table:\n" << report;
}

} // namespace
} // namespace tessivane::test
