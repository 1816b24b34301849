// The controls a script can press are the built scene's own: README.md and
// docs/controls.md must list exactly them. The failure says what to add or
// remove where.

#include "scene/MainScene.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace tessivane::test {
namespace {

const std::filesystem::path kSourceDir = TESSIVANE_SOURCE_DIR;
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

using Names = std::set<std::string>;

// A numbered family (AvatarButton0, AvatarButton1, ...) is listed by its
// first member.
std::string Family(const std::string& name) {
    const auto stem = name.find_last_not_of("0123456789");
    if (stem == std::string::npos || stem + 1 == name.size()) {
        return name;
    }
    return name.substr(0, stem + 1) + "0";
}

// The `Names` in backticks of `text` that look like object names.
Names QuotedNames(const std::string& text) {
    const auto isName = [](const std::string& word) {
        return !word.empty() && std::isupper(static_cast<unsigned char>(word.front())) != 0 &&
               std::all_of(word.begin(), word.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    };
    Names names;
    for (auto open = text.find('`'); open != std::string::npos; open = text.find('`', open)) {
        const auto close = text.find('`', open + 1);
        if (close == std::string::npos) {
            break;
        }
        const std::string word = text.substr(open + 1, close - open - 1);
        if (isName(word)) {
            names.insert(Family(word));
        }
        open = close + 1;
    }
    return names;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// README.md: the list under "Controls a script can press", up to the line
// that says only active controls can be pressed.
Names ReadmeControls() {
    const std::string text = ReadFile(kSourceDir / "README.md");
    const auto begin = text.find("Controls a script can press");
    const auto end = text.find("Only controls that are on screen", begin);
    EXPECT_NE(begin, std::string::npos) << "README.md has no list of controls a script can press";
    if (begin == std::string::npos) {
        return {};
    }
    return QuotedNames(text.substr(begin, end - begin));
}

// docs/controls.md: the names in the first column of its tables.
Names ControlsDocControls() {
    std::istringstream lines(ReadFile(kSourceDir / "docs" / "controls.md"));
    Names names;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `", 0) == 0) {
            const auto cellEnd = line.find('|', 1);
            names.merge(QuotedNames(line.substr(1, cellEnd - 1)));
        }
    }
    return names;
}

Names SceneControlNames() {
    GameData::ResetDataInstance();
    SceneHarness h;
    const MainScene main(h.scene(), SceneData::Load(kDataDir));
    Names names;
    for (const auto& control : main.controls().all()) {
        names.insert(Family(control.name));
    }
    GameData::ResetDataInstance();
    return names;
}

// What `listed` lacks and what it has too many, as instructions.
std::string Mismatch(const Names& built, const Names& listed, const std::string& where) {
    std::string message;
    for (const std::string& name : built) {
        if (!listed.contains(name)) {
            message += "  add `" + name + "` to " + where + " (the scene has this control)\n";
        }
    }
    for (const std::string& name : listed) {
        if (!built.contains(name)) {
            message += "  remove `" + name + "` from " + where +
                       " (no button or input field of the scene has this name)\n";
        }
    }
    return message;
}

TEST(ControlsDocumentedTest, TheDocumentsListExactlyTheBuiltControls) {
    const Names built = SceneControlNames();
    ASSERT_FALSE(built.empty());
    const std::string note =
        "Numbered controls are listed by their first member (`AvatarButton0`).\n";
    const std::string readme =
        Mismatch(built, ReadmeControls(), "README.md, under \"Controls a script can press\"");
    EXPECT_TRUE(readme.empty()) << "README.md does not list the scene's controls:\n"
                                << readme << note;
    const std::string doc =
        Mismatch(built, ControlsDocControls(), "a table of docs/controls.md (first column)");
    EXPECT_TRUE(doc.empty()) << "docs/controls.md does not list the scene's controls:\n"
                             << doc << note;
}

} // namespace
} // namespace tessivane::test
