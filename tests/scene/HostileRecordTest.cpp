// The real main scene started on records no game writes but that the intake
// admits or repairs: every count at the ends of its range, non-finite
// times, amounts at the size limit, negative money. Each must load, run
// frames and take a press of every control without undefined behaviour
// (this suite runs under the sanitizers) and without an error a frame.

#include "engine/PlayerPrefs.hpp"
#include "scene/MainScene.hpp"
#include "state/GameData.hpp"
#include "state/save/HostileRecords.hpp"
#include "state/save/SaveRecordText.hpp"
#include "state/save/SaveTestStates.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tessivane::test {
namespace {

const std::vector<HostileEdit> kHostile = AdmittedHostileRecords();

class HostileRecord : public ::testing::TestWithParam<HostileEdit> {};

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
