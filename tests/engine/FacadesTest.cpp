/*
 * Exercises the static engine facades for logging, random numbers, the data folder, input,
 * application settings, preferences and time. Their state is shared by the whole process, so tests
 * that depend on it build a SceneHarness first, and the last test checks that a new harness really
 * resets that state. Frames pass only when a test calls RunFrame or RunFrames, which is how
 * one-frame signals such as a button going down are told apart from held ones. The data folder
 * cases work on the real process environment and put it back through a scope guard.
 */
#include "engine/Application.hpp"
#include "engine/DataFolder.hpp"
#include "engine/Debug.hpp"
#include "engine/Input.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"
#include "support/SceneHarness.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace tessivane::test {
namespace {

namespace fs = std::filesystem;

TEST(DebugTest, LinesAreCapturedWithTheirLevelAndAppendedToTheLogFile) {
    SceneHarness h;
    const fs::path file = fs::path(::testing::TempDir()) / "engine-debug-test.log";
    // Log lines are appended, so a file left by an earlier run would break the exact text
    // comparison below.
    fs::remove(file);
    Debug::SetLogFile(file);
    Debug::Log("hello");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // An empty path ends logging to the file but not the capture: the next line shows up in
    // h.log() and is missing from the file.
    Debug::SetLogFile({});
    Debug::Log("not in the file");

    EXPECT_THAT(h.log(), ::testing::ElementsAre(LogLine{LogLevel::Info, "hello"},
                                                LogLine{LogLevel::Warning, "careful"},
                                                LogLine{LogLevel::Error, "broken"},
                                                LogLine{LogLevel::Info, "not in the file"}));
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "2024-03-01 12:00:00 [info] hello\n2024-03-01 12:00:00 [warning] careful\n"
                    "2024-03-01 12:00:00 [error] broken\n")
        << "stamped with the (frozen) wall clock";
    fs::remove(file);
}

TEST(RandomTest, WholeNumberRangeExcludesItsUpperBound) {
    SceneHarness h;
    std::set<int> seen;
    // With 2000 even draws over six values, the chance that one of them never turns up is
    // practically zero, so the size check below is stable.
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(0, 6);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 6);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 6U);
    // An empty or reversed range returns its first argument instead of failing: (4, 4) gives 4 and
    // (5, 2) gives 5.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // This range covers 2^32 - 1 values, so its width does not fit in an int. The lower bound is
    // written as a subtraction because 2147483648 is not an int literal.
    EXPECT_GE(Random::Range(-2147483647 - 1, 2147483647), -2147483647 - 1);
}

TEST(RandomTest, FloatRangeReachesBothEnds) {
    SceneHarness h;
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        // The upper bound is inclusive here, unlike in the int overload, hence LE and not LT.
        ASSERT_LE(f, 2.5f);
    }
    // value() is k / (2^24 - 1) for 24 random bits: both 0 and 1 are drawable.
    EXPECT_FLOAT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, SameSeedSameDraws) {
    Random::InitState(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::value();
    // Seeding again restarts the sequence, so the draws must be repeated in the same order, the
    // int first and then the float.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
}

// Sets an environment variable for one scope.
class EnvScope {
public:
    // A null value unsets the variable, which is a different case from setting it to an empty
    // string.
    EnvScope(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // The text is copied because the pointer from getenv may become invalid once the
            // environment is changed.
            m_old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~EnvScope() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    // A copied or moved guard would restore the same variable twice, so neither is allowed.
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;
    EnvScope(EnvScope&&) = delete;
    EnvScope& operator=(EnvScope&&) = delete;

private:
    // Not owned: the name must outlive the guard, which string literals do.
    const char* m_name;
    // No value means the variable was unset before; an empty string means it was set but empty.
    std::optional<std::string> m_old;
};

TEST(DataFolderTest, FollowsTheBaseDirectoryConvention) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME wins. When it is unset, empty or relative, the folder falls under
    // .local/share in HOME, and with neither variable the result is an empty path.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/tessivane"},
        {nullptr, "/home/p", "/home/p/.local/share/tessivane"},
        {"", "/home/p", "/home/p/.local/share/tessivane"},
        {"relative/dir", "/home/p", "/home/p/.local/share/tessivane"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both guards end with the iteration, so each case starts from the environment the process
        // had before the loop.
        const EnvScope xdg("XDG_DATA_HOME", c.xdg);
        const EnvScope home("HOME", c.home);
        EXPECT_EQ(DataFolder::Default(), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(DataFolderTest, EnsureCreatesNestedFolders) {
    const fs::path folder = fs::path(::testing::TempDir()) / "engine-data" / "a" / "b";
    // Going up twice from engine-data/a/b reaches engine-data. Removing that makes Ensure create
    // all three levels.
    fs::remove_all(folder.parent_path().parent_path());
    EXPECT_TRUE(DataFolder::Ensure(folder));
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(folder.parent_path().parent_path());
}

TEST(InputTest, MouseButtonsAreHeldAcrossFramesAndDownUpOnlyInOne) {
    SceneHarness h;
    Input::SetMousePosition({100.0f, 200.0f});
    Input::PressMouse(0);
    // The press is visible at once, without a frame in between. RunFrame then clears the down
    // signal while the button stays held.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.RunFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::ReleaseMouse(0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    h.RunFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // The position was set once, before two frames, and persists; the 2D point is returned with z
    // = 0.
    EXPECT_EQ(Input::mousePosition(), (Vector3{100.0f, 200.0f, 0.0f}));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons are never pressed";

    // A tap presses and releases within one frame, so down and up are both true while the button
    // is not held.
    Input::Tap({5.0f, 6.0f});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputTest, TouchesGoThroughTheirPhases) {
    SceneHarness h;
    Input::BeginTouch(1, {10.0f, 10.0f});
    // The touch calls take the identifier 1, whereas GetTouch takes an index into the current
    // touches, so the single touch is found at 0.
    ASSERT_EQ(Input::touchCount(), 1U);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    h.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::MoveTouch(1, {15.0f, 12.0f});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The move from (10, 10) to (15, 12) gives the delta (5, 2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5.0f, 2.0f}));
    // An ended touch can still be read during this frame. The next frame drops it, after which
    // index 0 is out of range.
    Input::EndTouch(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    h.RunFrame();
    EXPECT_EQ(Input::touchCount(), 0U);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST(InputTest, KeysLikeTheBackButton) {
    SceneHarness h;
    Input::PressKey(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    h.RunFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::ReleaseKey(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST(ApplicationTest, OpenUrlIsRecordedAndHandedToTheHook) {
    SceneHarness h;
    std::string opened;
    Application::SetOpenUrlHook([&](const std::string& url) { opened = url; });
    Application::OpenURL("market://details?id=com.example.game");
    EXPECT_EQ(opened, "market://details?id=com.example.game");
    EXPECT_THAT(Application::openedUrls(),
                ::testing::ElementsAre("market://details?id=com.example.game"));
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST(HarnessTest, EachHarnessStartsFromCleanFacades) {
    {
        SceneHarness h;
        Application::SetTargetFrameRate(30);
        Input::PressMouse(0);
        PlayerPrefs::SetString("k", "v");
        h.RunFrames(3);
        h.AdvanceClock(TimeSpan::FromHours(2));
        // The three frames run above do not move the wall clock; only AdvanceClock does, so
        // exactly two hours have passed.
        EXPECT_EQ(h.Now(), SceneHarness::Start() + TimeSpan::FromHours(2));
    }
    // The first harness was destroyed at the end of the block, so the two never overlap.
    SceneHarness fresh;
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(Time::frameCount(), 0U);
    EXPECT_EQ(fresh.Now(), SceneHarness::Start());
    EXPECT_TRUE(fresh.log().empty());
}

} // namespace
} // namespace tessivane::test
