/*
 * Reads the reset tutorial's texts from JSON and rejects a document that does not have the
 * expected shape. LoadFile reads the file and passes its content to LoadText, with the path as the
 * name used for the source. LoadText parses, checks the outer object and its member names first,
 * and then fills the fields one by one, using ReadList for the lists.
 */
#include "ui/ResetTutorialTexts.hpp"

#include "ui/UiDataReader.hpp"

namespace tessivane {

namespace {

constexpr float kLongestWait = 60.0f;

std::vector<std::string> ReadList(const UiDataReader& reader, const nlohmann::json& document,
                                  const char* key, bool needsOne) {
    // The member is checked to be an array before its size and elements are used, and the texts
    // keep the order of the document.
    const nlohmann::json& list = reader.Member(document, "", key);
    reader.RequireArray(list, key);
    if (needsOne && list.empty()) {
        reader.Fail(key, list, "at least one text");
    }
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The element's own path goes along with it, so a wrong third element of "firstText" is
        // reported as "firstText[2]".
        texts.push_back(reader.String(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
    }
    return texts;
}

} // namespace

ResetTutorialTexts ResetTutorialTexts::LoadFile(const std::filesystem::path& path) {
    return LoadText(UiDataReader::ReadText(path), path.string());
}

ResetTutorialTexts ResetTutorialTexts::LoadText(std::string_view text, const std::string& source) {
    const UiDataReader reader(source);
    const nlohmann::json document = reader.Parse(text);
    reader.RequireObject(document, "");
    // This list has to grow with the struct: a member read below but not named here would be
    // rejected.
    reader.OnlyKnownMembers(document, "",
                            {"timeToWait", "firstText", "secondText", "thirdText", "fourthText",
                             "fifthText", "seventhText", "eighthText", "ninethText", "tenthText",
                             "eleventhText"});
    ResetTutorialTexts texts;
    texts.timeToWait =
        reader.Number(reader.Member(document, "", "timeToWait"), "timeToWait", 0.0f, kLongestWait);
    texts.firstText = ReadList(reader, document, "firstText", true);
    texts.secondText = reader.String(reader.Member(document, "", "secondText"), "secondText");
    texts.thirdText = ReadList(reader, document, "thirdText", false);
    texts.fourthText = ReadList(reader, document, "fourthText", false);
    texts.fifthText = ReadList(reader, document, "fifthText", false);
    texts.seventhText = ReadList(reader, document, "seventhText", false);
    texts.eighthText = ReadList(reader, document, "eighthText", false);
    texts.ninethText = ReadList(reader, document, "ninethText", true);
    texts.tenthText = ReadList(reader, document, "tenthText", true);
    texts.eleventhText = ReadList(reader, document, "eleventhText", false);
    return texts;
}

} // namespace tessivane
