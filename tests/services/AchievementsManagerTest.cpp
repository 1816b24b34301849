// Which achievement each call reports, at and below its threshold, through
// PlayService to the local game services' ledger.

#include "services/AchievementsManager.hpp"

#include "ServicesRig.hpp"

#include <functional>

namespace tessivane::test {
namespace {

// The fixture feeds amounts, counts and indices to AchievementsManager and reads the outcome back
// from the game services client, so the checks cover the whole route from a call through the
// service to the unlocked entry. Ids and thresholds are filled in by hand with small round
// numbers, which lets a case sit exactly on a boundary or one below it. The money ladder also
// keeps its position in the game state's cashAchievementCounter, and that is checked next to the
// ledger. Tests call SignIn() first when a report is meant to arrive; the last one leaves it out
// on purpose.
class AchievementsManagerTest : public ServicesRig {
protected:
    AchievementsManagerTest() {
        manager = h.Create("Achievements")->AddComponent<AchievementsManager>();
        manager->pServ = service;
        // Named() pairs a name with a member pointer, so the ids are set without listing them
        // here, and an entry added to it gets a test id as well.
        for (const auto& [name, member] : AchievementIds::Named()) {
            manager->ids.*member = std::string("id_") + name;
        }
        manager->thresholds.millionaire = BigInt(100);
        manager->thresholds.billionaire = BigInt(1000);
        manager->thresholds.trillionaire = BigInt(10000);
        manager->thresholds.quinquillionaire = BigInt(100000);
        // Given as text because the value does not fit a 64-bit integer literal.
        manager->thresholds.decillionaire = BigInt("1000000000000000000000000");
        manager->thresholds.firstReset = 2;
        manager->thresholds.secondReset = 10;
        manager->thresholds.thirdReset = 20;
        manager->thresholds.firstBonus = 1;
        manager->thresholds.secondBonus = 10;
    }
    // The constant names of the unlocked achievements, in screen order.
    std::vector<std::string> Unlocked() {
        // A frame runs before the ledger is read, so reports made since the last look have had
        // their turn.
        h.RunFrame();
        std::vector<std::string> names;
        for (const AchievementState& state : client->Achievements()) {
            if (state.unlockedAt) {
                names.push_back(state.title);
            }
        }
        return names;
    }

    AchievementsManager* manager = nullptr;
};

TEST_F(AchievementsManagerTest, MoneyLadderClimbsOneStepPerCallUpToFive) {
    SignIn();
    EXPECT_EQ(AchievementsManager::achievementsInstance(), manager);
    // One below the millionaire threshold of 100: neither the counter nor the ledger may move.
    manager->CashAchievements(BigInt(99));
    EXPECT_EQ(info().cashAchievementCounter, 0);
    EXPECT_TRUE(Unlocked().empty());
    // Far above the highest threshold, so the amount never holds the ladder back and one step per
    // call is the sole limit.
    const BigInt rich("999999999999999999999999999999");
    const std::vector<std::string> ladder{"achievement_millionaire", "achievement_billionaire",
                                          "achievement_trillionaire", "achievement_hoarder",
                                          "achievement_lord_of_riches"};
    for (std::size_t step = 0; step < ladder.size(); ++step) {
        manager->CashAchievements(rich);
        EXPECT_EQ(info().cashAchievementCounter, static_cast<std::int32_t>(step + 1));
        // Compares with the first step + 1 names: after the second call that is millionaire and
        // billionaire, in that order.
        EXPECT_EQ(Unlocked(), std::vector(ladder.begin(),
                                          ladder.begin() + static_cast<std::ptrdiff_t>(step + 1)));
    }
    manager->CashAchievements(rich);
    EXPECT_EQ(info().cashAchievementCounter, 5) << "the ladder ends at five";
}

TEST_F(AchievementsManagerTest, EventAchievementsAtTheirThresholds) {
    struct Case {
        const char* name;
        std::function<void(AchievementsManager&)> call;
        const char* reported; // nullptr: nothing
    };
    // The cases run in order on one manager and one ledger that is not cleared between them. In
    // RankAchievements the second argument picks the achievement: 19 resets would satisfy the
    // second (10), but index 3 asks for the third (20), so nothing is reported. With index 4 even
    // 99 resets report nothing.
    const std::vector<Case> cases{
        {"first reset below its threshold", [](auto& m) { m.RankAchievements(1, 1); }, nullptr},
        {"first reset at it", [](auto& m) { m.RankAchievements(2, 1); },
         "achievement_a_fresh_new_start"},
        {"10th reset", [](auto& m) { m.RankAchievements(10, 2); }, "achievement_rising_star"},
        {"19th reset asks for the third", [](auto& m) { m.RankAchievements(19, 3); }, nullptr},
        {"20th reset", [](auto& m) { m.RankAchievements(20, 3); },
         "achievement_seasoned_executive"},
        {"unknown rank index", [](auto& m) { m.RankAchievements(99, 4); }, nullptr},
        {"floor 1", [](auto& m) { m.NewOfficeAchievement(1); }, "achievement_business_expansion"},
        {"floor 5", [](auto& m) { m.NewOfficeAchievement(2); },
         "achievement_multinational_corporation"},
        {"other office", [](auto& m) { m.NewOfficeAchievement(3); }, nullptr},
        {"colour", [](auto& m) { m.ColorAchievement(); }, "achievement_under_renovation"},
        {"roll", [](auto& m) { m.RollAchievement(); }, "achievement_lucky_roll"},
        {"first bonus", [](auto& m) { m.TempBonusAchievements(1, 1); },
         "achievement_the_power_of_marketing"},
        {"ninth bonus", [](auto& m) { m.TempBonusAchievements(9, 2); }, nullptr},
        {"tenth bonus", [](auto& m) { m.TempBonusAchievements(10, 2); },
         "achievement_angel_investor"},
        {"taps", [](auto& m) { m.ClickAchievement(); }, "achievement_tapping_machine"},
    };
    SignIn();
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.call(*manager);
        if (c.reported != nullptr) {
            expected.push_back(c.reported);
        }
        // The ledger comes in screen order and the expected names in call order, so both are
        // sorted before comparing. Since expected accumulates, a nullptr case proves that nothing
        // was added.
        auto unlocked = Unlocked();
        std::sort(unlocked.begin(), unlocked.end());
        auto sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(unlocked, sorted) << c.name;
    }
}

TEST_F(AchievementsManagerTest, SignedOutTheLadderStillAdvances) {
    // Exactly the threshold, which counts as reached. There is no SignIn() before it, yet the
    // counter moves on.
    manager->CashAchievements(BigInt(100));
    EXPECT_EQ(info().cashAchievementCounter, 1);
    EXPECT_TRUE(Unlocked().empty()) << "the report is refused, its result ignored";
}

} // namespace
} // namespace tessivane::test
