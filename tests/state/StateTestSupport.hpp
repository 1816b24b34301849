#pragma once

// StateTest: a fixture with the wall clock frozen and a fresh live state, so
// that every case starts from the same moment and the same default game.

#include "base/DateTime.hpp"
#include "base/ManualClockScope.hpp"
#include "state/GameData.hpp"

#include <gtest/gtest.h>
#include <string>

namespace tessivane::test {

class StateTest : public ::testing::Test {
protected:
    static DateTime StartTime() { return DateTime(2024, 3, 5, 14, 7, 9); }
    static std::string StartStamp() { return "\"" + StartTime().ToString() + "\""; }

    void SetUp() override { GameData::ResetDataInstance(); }
    void TearDown() override { GameData::ResetDataInstance(); }

    static GameData& Live() { return GameData::dataInstance(); }

private:
    ManualClockScope m_clock{StartTime()};
};

} // namespace tessivane::test
