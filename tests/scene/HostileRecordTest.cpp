// The real main scene started on records no game writes but that the intake
// admits or repairs: every count at the ends of its range, non-finite
// times, amounts at the size limit, negative money. Each must load, run
// frames and take a press of every control without undefined behaviour
// (this suite runs under the sanitizers) and without an error a frame.

#include "engine/PlayerPrefs.hpp"
#include "scene/MainScene.hpp"
#include "state/GameData.hpp"
#include "state/MissionInfo.hpp"
#include "state/save/SaveRecordLayout.hpp"
#include "state/save/SaveRecordLimits.hpp"
#include "state/save/SaveRecordText.hpp"
#include "state/save/SaveTestStates.hpp"
#include "support/SceneHarness.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <variant>

namespace tessivane::test {
namespace {

// The value goes only to members whose declared type is exactly Value, so one call with
// std::int32_t changes the integers and leaves times, amounts and texts as they were. A value of a
// type that no field has changes nothing and reports nothing.
template <typename Record, typename Value>
void SetEvery(Record& record, std::span<const RecordField<Record>> fields, const Value& value) {
    for (const auto& field : fields) {
        std::visit(
            [&](auto Record::*member) {
                // The type of a .* expression on an lvalue is a reference, so without
                // remove_reference_t the comparison would fail for every field. The constexpr
                // branch also drops assignments that would not compile for the other member types.
                if constexpr (std::is_same_v<std::remove_reference_t<decltype(record.*member)>,
                                             Value>) {
                    record.*member = value;
                }
            },
            field.member);
    }
}

template <typename Value>
void SetEveryField(GameData& data, const Value& value) {
    SetEvery(data.gameInfo, SaveRecordLayout::GameInformationFields(), value);
    SetEvery(data.floorInfo, SaveRecordLayout::FloorInformationFields(), value);
    // The list is dereferenced directly, so the state passed in must already hold one. Its entries
    // are overwritten in place and their number stays the same.
    for (MissionInfo& mission : *data.gameInfo.missionList) {
        SetEvery(mission, SaveRecordLayout::MissionInfoFields(), value);
    }
}

// One bit shifted up and reduced by one gives a run of set bits that fills four words fewer than
// the limit. With a limit of 6, the shift would be 64 and the result 2^64 - 1, two full words of
// 32 bits.
BigInt AtTheWordLimit() {
    BigInt value(1);
    return (value << (32 * (SaveRecordLimits::MaxBigIntWords - 4))) - BigInt(1);
}

struct Hostile {
    const char* name;
    std::function<void(GameData&)> make;
};

const Hostile kHostile[] = {
    {"every count at its largest",
     [](GameData& d) { SetEveryField(d, std::numeric_limits<std::int32_t>::max()); }},
    {"every count at its smallest",
     [](GameData& d) { SetEveryField(d, std::numeric_limits<std::int32_t>::min()); }},
    {"every time NaN",
     [](GameData& d) { SetEveryField(d, std::numeric_limits<float>::quiet_NaN()); }},
    {"every time infinite",
     [](GameData& d) { SetEveryField(d, std::numeric_limits<float>::infinity()); }},
    {"every amount negative", [](GameData& d) { SetEveryField(d, BigInt(-12345)); }},
    {"every amount at the word limit", [](GameData& d) { SetEveryField(d, AtTheWordLimit()); }},
    {"every text at the size limit",
     [](GameData& d) {
         // The wrapping in std::optional matters: SetEvery compares exact types, so a bare
         // std::string would pass over the optional text fields.
         SetEveryField(
             d, std::optional<std::string>(std::string(SaveRecordLimits::MaxTextBytes, 'W')));
     }},
};

class HostileRecord : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileRecord, TheSceneLoadsItRunsAndTakesEveryControl) {
    GameData::ResetDataInstance();
    SceneHarness h;
    GameData record = PlayableLateState();
    GetParam().make(record);
    // The spoiled state reaches the scene only as encoded text in the store, so it must be written
    // before MainScene is built. That way decoding is exercised as well as running.
    PlayerPrefs::SetString(GameData::StorageKey, SaveRecordText::Encode(record));

    auto main = std::make_unique<MainScene>(h.scene(), SceneData::Load(TESSIVANE_DATA_DIR));
    h.RunFrames(3);
    for (const auto& control : main->controls().all()) {
        if (control.kind == SceneControls::Kind::Button) {
            // The result is dropped because a control may rightly refuse a press in such a state;
            // what matters is that the press and the frame after it do no harm.
            static_cast<void>(main->Press(control.name));
            h.RunFrame();
        }
    }
    // Errors from loading and from the presses are left out of the count. Two more are tolerated
    // over the next two seconds, which an error in each frame would soon exceed.
    const std::size_t errorsAfterStart = h.ErrorCount();
    h.RunFor(2.0);
    EXPECT_LE(h.ErrorCount(), errorsAfterStart + 2) << "errors keep coming, frame after frame";
    main.reset();
    GameData::ResetDataInstance();
}

// Tests are named by index, Case0 onwards, because the names in the table contain spaces, which
// GoogleTest does not allow in a test name.
INSTANTIATE_TEST_SUITE_P(Records, HostileRecord, ::testing::ValuesIn(kHostile),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

} // namespace
} // namespace tessivane::test
