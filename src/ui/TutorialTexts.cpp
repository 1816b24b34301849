/*
 * Turns the tutorial's JSON into a filled TutorialTexts, or throws at the first fault it meets.
 * LoadFile reads the text and hands it to Parse, which checks the member names and then takes the
 * fields one by one through a UiDataReader. ReadLines and ReadTaps add rules that the reader's
 * plain getters don't have: a line array must not be empty, and a tap count must be whole.
 */
#include "ui/TutorialTexts.hpp"

#include "ui/UiDataReader.hpp"

namespace tessivane {

namespace {

constexpr float kLongestWait = 60.0f;
constexpr float kMostTaps = 1000.0f;

TutorialTexts::Lines ReadLines(const UiDataReader& reader, const nlohmann::json& value,
                               const std::string& path) {
    reader.RequireArray(value, path);
    if (value.empty()) {
        reader.Fail(path, value, "at least one line");
    }
    TutorialTexts::Lines lines;
    for (std::size_t i = 0; i < value.size(); ++i) {
        lines.push_back(reader.String(value[i], path + "[" + std::to_string(i) + "]"));
    }
    return lines;
}

std::int32_t ReadTaps(const UiDataReader& reader, const nlohmann::json& document, const char* key) {
    const nlohmann::json& value = reader.Member(document, "", key);
    const float taps = reader.Number(value, key, 1.0f, kMostTaps);
    // The range check has already made sure that the value fits, and whole numbers up to 1000 are
    // exact in a float. Without this check 5.5 would be cut to 5; 5.0 is refused too, since the
    // parser stores it as a floating-point value.
    if (!value.is_number_integer()) {
        reader.Fail(key, value, "a whole number of taps");
    }
    return static_cast<std::int32_t>(taps);
}

} // namespace

TutorialTexts TutorialTexts::LoadFile(const std::filesystem::path& path) {
    // A file that can't be opened is reported with the path as given, later faults with the bare
    // file name.
    return Parse(UiDataReader::ReadText(path), path.filename().string());
}

TutorialTexts TutorialTexts::Parse(std::string_view text, const std::string& fileName) {
    const UiDataReader reader(fileName);
    const nlohmann::json document = reader.Parse(text);
    reader.RequireObject(document, "");
    reader.OnlyKnownMembers(document, "",
                            {"timeToNext", "clickToStart", "howManyClicksToManual", "welcomeText",
                             "nameMessage", "midWelcomeText", "productMessage", "screens",
                             "fifthTutorialMiddleText"});
    TutorialTexts texts;
    texts.timeToNext =
        reader.Number(reader.Member(document, "", "timeToNext"), "timeToNext", 0.0f, kLongestWait);
    texts.clickToStart = ReadTaps(reader, document, "clickToStart");
    texts.howManyClicksToManual = ReadTaps(reader, document, "howManyClicksToManual");
    if (texts.howManyClicksToManual < texts.clickToStart) {
        // Indexing a const document needs the key to exist; ReadTaps has already thrown if it
        // doesn't.
        reader.Fail("howManyClicksToManual", document["howManyClicksToManual"],
                    "at least clickToStart");
    }
    texts.welcomeText =
        ReadLines(reader, reader.Member(document, "", "welcomeText"), "welcomeText");
    texts.nameMessage = reader.String(reader.Member(document, "", "nameMessage"), "nameMessage");
    texts.midWelcomeText =
        ReadLines(reader, reader.Member(document, "", "midWelcomeText"), "midWelcomeText");
    texts.productMessage =
        reader.String(reader.Member(document, "", "productMessage"), "productMessage");
    const nlohmann::json& screens = reader.Member(document, "", "screens");
    reader.RequireArray(screens, "screens");
    // The loop below indexes without a bounds check, so a shorter array must stop here; a longer
    // one would lose its extra screens unnoticed.
    if (screens.size() != ScreenCount) {
        reader.Fail("screens", screens, "eight screens of lines");
    }
    for (std::size_t i = 0; i < ScreenCount; ++i) {
        texts.screens[i] = ReadLines(reader, screens[i], "screens[" + std::to_string(i) + "]");
    }
    texts.fifthTutorialMiddleText = ReadLines(
        reader, reader.Member(document, "", "fifthTutorialMiddleText"), "fifthTutorialMiddleText");
    return texts;
}

} // namespace tessivane
