// The bytes of the save record stay what they were: each recorded state
// (the test states, a founding and a company reset made from them, under a
// frozen clock) writes exactly the record it wrote when its figure was
// taken. A change to how a state is made, copied or reset that moves a single
// byte fails here, naming the state and showing its record as Base64 (which
// `tessivane save decode -` reads), whatever the reader accepts.

#include "base/ManualClockScope.hpp"
#include "state/GameData.hpp"
#include "state/save/SaveRecordText.hpp"
#include "state/save/SaveTestStates.hpp"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tessivane {
namespace {

// FNV-1a, 64 bits: a short fingerprint of a record's Base64 text.
std::uint64_t Fingerprint(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

GameData FoundedFrom(const GameData& before) {
    GameData::SetDataToDataInstance(before);
    GameData::SetProfileAndCheckValues(GameData::dataInstance(), 4, "Ada", "Ada & Co", "Soap");
    GameData founded = GameData::ToCloudData();
    GameData::ResetDataInstance();
    return founded;
}

GameData ResetFrom(const GameData& before) {
    return {before.gameInfo.resetCount + 1, before.lastLogin, before.floorInfo, before.gameInfo};
}

struct RecordedState {
    const char* name;
    std::function<GameData()> make;
    std::size_t length;        // of the Base64 text
    std::uint64_t fingerprint; // of the Base64 text
};

TEST(SaveRecordBytes, EveryRecordedStateWritesTheRecordItWroteBefore) {
    const ManualClockScope frozen(DateTime(2026, 12, 24, 18, 30, 5, 250));
    const RecordedState states[] = {
        {"fresh", [] { return test::FreshState(); }, 8172, 4224042797056548248ULL},
        {"late", [] { return test::LateState(); }, 8500, 15226705551900033977ULL},
        {"playable late", [] { return test::PlayableLateState(); }, 8492, 17540686643310287892ULL},
        {"founded from fresh", [] { return FoundedFrom(test::FreshState()); }, 8712,
         15883450460747243674ULL},
        {"founded from late", [] { return FoundedFrom(test::PlayableLateState()); }, 8728,
         6699515975894944083ULL},
        {"reset from fresh", [] { return ResetFrom(test::FreshState()); }, 8136,
         11718020839715426917ULL},
        {"reset from late", [] { return ResetFrom(test::LateState()); }, 8328,
         1466090126742547140ULL},
        {"reset twice from late", [] { return ResetFrom(ResetFrom(test::LateState())); }, 8328,
         1340669238860183201ULL},
    };
    for (const RecordedState& state : states) {
        const std::string text = SaveRecordText::Encode(state.make());
        EXPECT_TRUE(text.size() == state.length && Fingerprint(text) == state.fingerprint)
            << state.name << " now writes a record of " << text.size() << " characters, "
            << "fingerprint " << Fingerprint(text) << "ULL:\n"
            << text;
    }
}

} // namespace
} // namespace tessivane
