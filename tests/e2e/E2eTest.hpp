#pragma once

// E2eTest: the fixture of the end-to-end tests: a fresh workspace per test
// (data folder, scripts, outputs), the scene's layout for reading
// screenshots, and the steps most flows start with.

#include "e2e/GameWorkspace.hpp"
#include "e2e/SceneLayout.hpp"
#include "e2e/Screenshot.hpp"
#include "e2e/StateRules.hpp"
#include "e2e/TextShape.hpp"

#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace tessivane::e2e {

class E2eTest : public ::testing::Test {
protected:
    using Upgrade = StateRules::Upgrade;

    // A run that must succeed; its standard error is shown when it did not.
    static void ExpectRan(const GameWorkspace::Result& result) {
        EXPECT_EQ(result.exitCode, 0) << "stderr:\n" << result.err;
    }
    // First start: found the company through the panel; returns the state
    // the save tool reads from the store afterwards.
    nlohmann::json Found() {
        const GameWorkspace::Result run = game.Play({"found"});
        ExpectRan(run);
        return game.StoredState();
    }
    // A company founded and past its first-run tutorial (the tutorial's own
    // path is played in TutorialE2eTest): what a player meets every later day.
    nlohmann::json FoundPastTutorial() {
        nlohmann::json state = Found();
        state["gameInfo"]["tutorialFinised"] = true;
        game.Store(state);
        return state;
    }
    // A founded company past its tutorial whose stored state `change` has edited.
    nlohmann::json FoundAndStore(const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json state = FoundPastTutorial();
        change(state);
        game.Store(state);
        return state;
    }
    // A script whose every press is a finger's: a press on a control that
    // something covers stops the run.
    static std::string ByFinger(const std::string& script) {
        std::istringstream in(script);
        std::string out;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("click ", 0) == 0) {
                line = "press " + line.substr(6);
            }
            out += line + '\n';
        }
        return out;
    }
    Screenshot Shot(const std::string& file) const { return Screenshot::Load(game.File(file)); }
    // The warning line's message of `key`, as the data files give it.
    static std::string WarningMessage(const std::string& key) {
        std::ifstream in(std::string(TESSIVANE_DATA_DIR) + "/texts.json");
        return nlohmann::json::parse(in)["warnings"][key].get<std::string>();
    }
    SceneLayout& layout() {
        if (!m_layout) {
            m_layout = std::make_unique<SceneLayout>();
        }
        return *m_layout;
    }

    // The label's ink in `shot` has the shape of `expected`, and is closer
    // to it than to `other` when that is given. The game lays text out word
    // by word, a little wider than one run of the font, hence the margin.
    void ExpectLabelReads(const Screenshot& shot, const std::string& label,
                          const std::string& expected, const std::string& other = {}) {
        const Screenshot::Ink ink = shot.InkIn(layout().PixelRect(label, 1));
        ASSERT_GT(ink.pixels, 20) << label << " shows nothing";
        const bool bold = layout().Bold(label);
        const double want = TextShape::InkAspect(expected, bold, ink.box.h);
        EXPECT_NEAR(ink.aspect(), want, want * 0.25)
            << label << " does not read like \"" << expected << "\" (ink " << ink.box.x << ","
            << ink.box.y << " " << ink.box.w << "x" << ink.box.h << ")";
        if (!other.empty()) {
            const double unwanted = TextShape::InkAspect(other, bold, ink.box.h);
            EXPECT_LT(std::abs(ink.aspect() - want), std::abs(ink.aspect() - unwanted))
                << label << " reads more like \"" << other << "\"";
        }
    }

    // Floats in the state are single precision; JSON text may round them
    // differently, so compare them as floats.
    static nlohmann::json Comparable(nlohmann::json state) {
        Normalise(state);
        return state;
    }

    GameWorkspace game;

private:
    static void Normalise(nlohmann::json& value) {
        if (value.is_number_float()) {
            value = static_cast<double>(static_cast<float>(value.get<double>()));
        } else if (value.is_structured()) {
            for (auto& item : value) {
                Normalise(item);
            }
        }
    }

    std::unique_ptr<SceneLayout> m_layout;
};

} // namespace tessivane::e2e
