// The house-ad client: loading after its delay (or failing), the panel's
// countdown, the reward only once the countdown is over, and the app
// paused while an ad covers it.

#include "platform/HouseAdsClient.hpp"

#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>

namespace tessivane {
namespace {

// Drives a client through simulated frames and counts what its ads report. The tests load an ad,
// show it, let the countdown run and close it. The handlers run from Poll, so a test has to poll
// before it can see a reward or a close.
class HouseAdsClientTest : public ::testing::Test {
protected:
    HouseAdsConfig Config(bool fails = false) const {
        HouseAdsConfig config;
        config.loadDelaySeconds = 1.0;
        config.loadFails = fails;
        config.rewardedSeconds = 5.0;
        config.interstitialSeconds = 2.0;
        return config;
    }
    void Run(HouseAdsClient& client, double seconds) {
        // The small tolerance keeps rounding in the summed steps from adding an extra frame. Each
        // frame runs before its Poll, so the client is polled after time has moved on.
        for (double t = 0; t < seconds - 1e-9; t += h.step()) {
            h.RunFrame();
            client.Poll();
        }
    }
    // A loaded ad with its events counted.
    std::shared_ptr<IAd> Loaded(HouseAdsClient& client, AdFormat format) {
        auto ad = format == AdFormat::Rewarded ? client.CreateRewardedAd("unit-r")
                                               : client.CreateInterstitialAd("unit-i");
        // The handlers are set before Load and count into the fixture, so the totals add up over
        // the ads of one test. The 1.1 seconds that follow just pass the configured load delay of
        // 1.0.
        ad->onUserEarnedReward = [this] { ++rewards; };
        ad->onAdClosed = [this] { ++closes; };
        ad->Load();
        Run(client, 1.1);
        return ad;
    }

    test::SceneHarness h;
    int rewards = 0;
    int closes = 0;
    std::vector<bool> pauses;
};

TEST_F(HouseAdsClientTest, AdLoadsAfterItsDelayOrFails) {
    for (const bool fails : {false, true}) {
        HouseAdsClient client(Config(fails));
        client.Initialize({});
        auto ad = client.CreateRewardedAd("unit");
        std::string failure;
        ad->onAdFailedToLoad = [&](const std::string& why) { failure = why; };
        ad->Load();
        Run(client, 0.9);
        EXPECT_FALSE(ad->IsLoaded());
        Run(client, 0.2);
        EXPECT_EQ(ad->IsLoaded(), !fails);
        // The failure text stays empty exactly when the load succeeds, so the handler must run in
        // the failing case and stay silent in the other.
        EXPECT_EQ(failure.empty(), !fails);
        ad->Show();
        EXPECT_EQ(client.showing().has_value(), !fails) << "an ad that did not load shows nothing";
    }
}

TEST_F(HouseAdsClientTest, RewardComesOnlyAfterTheCountdownAndTheAppPausesAroundTheAd) {
    HouseAdsClient client(Config());
    // Set before any ad is shown, so the list holds the whole sequence: true from Show, then false
    // from Close.
    client.SetPauseHook([this](bool paused) { pauses.push_back(paused); });
    client.Initialize({});
    auto ad = Loaded(client, AdFormat::Rewarded);
    ad->Show();
    ASSERT_TRUE(client.showing());
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    // 4.9 of the 5 seconds leaves about 0.1. The bounds of 0 and 0.2 allow for the length of a
    // frame.
    Run(client, 4.9);
    EXPECT_GT(client.showing()->secondsLeft, 0.0);
    EXPECT_LT(client.showing()->secondsLeft, 0.2);
    EXPECT_EQ(rewards, 0);
    Run(client, 0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(client.showing()->rewardEarned);
    // The panel stays up after the countdown until Close is called, and further polls must not pay
    // again.
    Run(client, 1.0);
    EXPECT_EQ(rewards, 1) << "one reward per ad";
    client.Close();
    EXPECT_FALSE(client.showing());
    // Close resumes the app at once, while the ad's own close event waits for the next Poll.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(closes, 0) << "events come from Poll";
    client.Poll();
    EXPECT_EQ(closes, 1);
}

TEST_F(HouseAdsClientTest, ClosedEarlyOrInterstitialPaysNothing) {
    HouseAdsClient client(Config());
    client.Initialize({});
    auto rewarded = Loaded(client, AdFormat::Rewarded);
    rewarded->Show();
    Run(client, 2.0);
    client.Close();
    // Together with the 2 seconds before closing this passes the 5-second countdown, so a
    // countdown that went on after Close would pay here. The polls in Run also deliver the close
    // event.
    Run(client, 5.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);

    auto interstitial = Loaded(client, AdFormat::Interstitial);
    interstitial->Show();
    EXPECT_EQ(client.showing()->format, AdFormat::Interstitial);
    // Runs past the interstitial's 2 seconds, so the missing reward comes from the format and not
    // from closing early.
    Run(client, 3.0);
    client.Close();
    client.Poll();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 2);
}

} // namespace
} // namespace tessivane
