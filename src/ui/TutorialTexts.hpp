#pragma once

// TutorialTexts: what the first-run tutorial says and how it paces itself,
// authored in data/tutorial.json.
//
//   {"timeToNext": 0.6, "clickToStart": 5, "howManyClicksToManual": 10,
//    "welcomeText": ["..."], "nameMessage": "...", "midWelcomeText": ["..."],
//    "productMessage": "...", "screens": [["..."], ... eight arrays],
//    "fifthTutorialMiddleText": ["..."]}
//
// Every line array holds at least one line (a screen shows its first line
// before it starts). Any fault throws UiDataError naming the field and value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class TutorialTexts {
public:
    static constexpr std::size_t ScreenCount = 8;
    using Lines = std::vector<std::string>;

    float timeToNext = 1.0f;
    std::int32_t clickToStart = 5;
    std::int32_t howManyClicksToManual = 10;
    Lines welcomeText;
    std::string nameMessage;
    Lines midWelcomeText;
    std::string productMessage;
    std::array<Lines, ScreenCount> screens; // the lines of screens 1-8
    Lines fifthTutorialMiddleText;

    static TutorialTexts LoadFile(const std::filesystem::path& path);
    static TutorialTexts Parse(std::string_view text,
                               const std::string& fileName = "tutorial.json");
};

} // namespace tessivane
