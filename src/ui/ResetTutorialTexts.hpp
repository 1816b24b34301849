#pragma once

// ResetTutorialTexts: the bubbles of the reset tutorial and how long each
// is shown before its "next" control appears, read from
// data/reset-tutorial.json. The lists whose first text opens their half
// (firstText, ninethText, tenthText) need at least one text; every other
// list may be empty.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

struct ResetTutorialTexts {
    float timeToWait = 1.5f;
    // First half: up to the reset.
    std::vector<std::string> firstText;
    std::string secondText;
    std::vector<std::string> thirdText;
    std::vector<std::string> fourthText;
    std::vector<std::string> fifthText;
    std::vector<std::string> seventhText;
    std::vector<std::string> eighthText;
    // Second half: after the first reset.
    std::vector<std::string> ninethText;
    std::vector<std::string> tenthText;
    std::vector<std::string> eleventhText;

    static ResetTutorialTexts LoadFile(const std::filesystem::path& path);
    static ResetTutorialTexts LoadText(std::string_view text, const std::string& source);
};

} // namespace tessivane
