// The description of the built main scene: every control is there with the
// component that makes it one, every binding names a node of the scene, and
// two builds describe the same scene. The test leaves the text in
// scene-dump.txt (the working directory), the figure a change of the wiring
// is compared against.

#include "scene/MainScene.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace tessivane::test {
namespace {

const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

std::string BuiltSceneDump() {
    GameData::ResetDataInstance();
    SceneHarness h;
    const MainScene main(h.scene(), SceneData::Load(kDataDir));
    std::string dump = main.Dump();
    GameData::ResetDataInstance();
    return dump;
}

// The object lines of the main scene's part, by name: name -> its line.
std::multimap<std::string, std::string> ObjectLines(const std::string& dump) {
    std::multimap<std::string, std::string> lines;
    std::istringstream in(dump.substr(dump.find("scene\n")));
    std::string line;
    bool inObjects = false;
    while (std::getline(in, line)) {
        if (line == "objects:" || line == "bindings:") {
            inObjects = line == "objects:";
            continue;
        }
        if (inObjects) {
            const std::size_t start = line.find_first_not_of(' ');
            const std::size_t end = line.find_first_of(" :", start);
            lines.emplace(line.substr(start, end - start), line);
        }
    }
    return lines;
}

TEST(SceneDump, DescribesEveryControlAndBindingOfTheBuiltScene) {
    GameData::ResetDataInstance();
    SceneHarness h;
    const MainScene main(h.scene(), SceneData::Load(kDataDir));
    const std::string dump = main.Dump();
    std::ofstream("scene-dump.txt") << dump;

    const auto objects = ObjectLines(dump);
    for (const SceneControls::Control& control : main.controls().all()) {
        const auto [first, last] = objects.equal_range(control.name);
        ASSERT_NE(first, last) << control.name << " is missing from the dump";
        const char* needed =
            control.kind == SceneControls::Kind::Button ? " Button" : " InputField";
        EXPECT_NE(first->second.find(needed), std::string::npos) << first->second;
    }
    EXPECT_NE(objects.find("GameManager"), objects.end());

    const std::string bindings = dump.substr(dump.rfind("bindings:\n"));
    std::istringstream in(bindings);
    std::string line;
    std::getline(in, line);
    std::size_t count = 0;
    while (std::getline(in, line)) {
        const std::string node = line.substr(2, line.find(": ") - 2);
        EXPECT_NE(objects.find(node), objects.end()) << "binding of an unknown node: " << line;
        EXPECT_NE(line.find(" -> "), std::string::npos) << line;
        ++count;
    }
    EXPECT_GT(count, 100U);
    GameData::ResetDataInstance();
}

TEST(SceneDump, TwoBuildsDescribeTheSameScene) {
    EXPECT_EQ(BuiltSceneDump(), BuiltSceneDump());
}

} // namespace
} // namespace tessivane::test
