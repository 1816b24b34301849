// A pasted save text: a readable one is admitted with what it holds; each
// kind of text that cannot be loaded gets its own reason in a player's words.

#include "state/save/SaveTextCheck.hpp"

#include "base/Base64.hpp"
#include "state/save/SaveRecordLimits.hpp"
#include "state/save/SaveRecordText.hpp"
#include "state/save/SaveTestStates.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tessivane {
namespace {

std::string Record() {
    return SaveRecordText::Encode(test::PlayableLateState());
}

// The record with its root class renamed: a well-formed record, not ours.
std::string OtherClassRecord() {
    // Works on the decoded bytes, because a name inside Base64 has no fixed spelling: it depends
    // on where the name falls within a group of three bytes.
    std::vector<std::uint8_t> bytes = Base64::Decode(Record());
    const std::string_view name = "GameData";
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    // Both names are eight bytes long, so every length and position in the record stays right and
    // only the class name is different.
    std::copy_n(std::string_view("GameSave").begin(), name.size(), at);
    return Base64::Encode(bytes);
}

// One word over the limit, since DigitsArray(n) allocates n + 1 words. The record is otherwise
// well formed, so size is the only ground for refusing it.
std::string TooLargeRecord() {
    GameData data = test::PlayableLateState();
    DigitsArray digits(SaveRecordLimits::MaxBigIntWords, 1);
    data.gameInfo.totalCash = BigInt::FromStorage(std::move(digits), std::string("0"));
    return SaveRecordText::Encode(data);
}

struct Refusal {
    const char* name;
    // A function rather than a string, so the record is encoded when its test runs and not while
    // the static table is being set up.
    std::function<std::string()> text;
    std::string_view problem;
};

// The two cuts differ in their Base64. 400 characters are 100 whole groups and decode to 300 bytes
// of an unfinished record; 401 leave a single character over, which cannot make a byte. Both must
// be called damaged, not mistaken for text that was never Base64.
const Refusal kRefusals[] = {
    {"Empty", [] { return std::string(" \n "); }, SaveTextCheck::EmptyText},
    {"NotBase64", [] { return std::string("My save from yesterday!"); }, SaveTextCheck::NotBase64},
    {"CutShort", [] { return Record().substr(0, 400); }, SaveTextCheck::Damaged},
    {"CutMidCharacter", [] { return Record().substr(0, 401); }, SaveTextCheck::Damaged},
    {"OtherProgram", OtherClassRecord, SaveTextCheck::OtherGame},
    {"OverALimit", TooLargeRecord, SaveTextCheck::TooLarge},
};

class SaveTextRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SaveTextRefusal, SaysWhyInThePlayersWords) {
    const SaveTextCheck::Result result = SaveTextCheck::Check(GetParam().text());
    EXPECT_FALSE(result.admitted);
    EXPECT_EQ(result.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Texts, SaveTextRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SaveTextCheck, AReadableTextIsAdmittedWhateverTheLineBreaksAroundIt) {
    std::string text = Record();
    // A break inside the text, besides the white space put around it below.
    text.insert(76, "\r\n");
    const SaveTextCheck::Result result = SaveTextCheck::Check("  " + text + "\n");
    // Stops here on a refusal, since the lines below read through the admitted result.
    ASSERT_TRUE(result.admitted) << result.detail;
    EXPECT_TRUE(result.problem.empty());
    const GameData expected = test::PlayableLateState();
    EXPECT_EQ(result.admitted->data.floorInfo.CompanyName, expected.floorInfo.CompanyName);
    EXPECT_EQ(result.admitted->data.gameInfo.totalCash, expected.gameInfo.totalCash);
}

} // namespace
} // namespace tessivane
