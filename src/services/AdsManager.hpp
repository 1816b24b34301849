#pragma once

// AdsManager: the ads component. It initialises the ads client, keeps one
// rewarded and one interstitial ad loaded, shows them, and turns the
// client's reward event into a flag (isAdOk) that the controller polls
// every frame and pays (GameManager::RewardHandler) -- so a reward is
// always paid on the game's frame loop.
//
// The reward flow, for a feature that offers a rewarded ad: arm the kind on
// the controller (GameManager::ShouldRollOn & co., which write the kind
// into whichAdIsShowing when IsLoaded), then GameManager::CallRewardedAd
// (ad mode on, ShowRewardedAd). See economy/RewardKind.hpp.
//
// Ad mode: while it is set, the app's next pause and resume belong to the
// ad; the time-away handler reads GetAdMode and, on the resume, only calls
// AdModeOffline instead of paying offline income.

#include "engine/SceneSingleton.hpp"
#include "platform/IAd.hpp"
#include "platform/IAdsClient.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tessivane {

class AdsManager : public SceneSingleton<AdsManager> {
public:
    // --- set by the scene builder ---
    IAdsClient* client = nullptr; // not owned
    std::string rewardedUnitId;
    std::string interstitialUnitId;

    // --- the reward flag the controller polls ---
    std::int32_t whichAdIsShowing = 0; // the RewardKind of the ad being watched; 0 none
    bool isAdOk = false;               // the viewer earned the reward of the current ad

    static AdsManager* adInstance() { return instance; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsLoaded() const;
    void AdModeOnline() { m_adMode = true; }
    void AdModeOffline() { m_adMode = false; }
    bool GetAdMode() const { return m_adMode; }
    void ShowRewardedAd();
    void ShowInterstitialAd();
    void AdOkTest() { isAdOk = true; }

    void RequestRewardedVideoAd();
    void RequestInterstitial();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleOnAdClosed();

private:
    static void Unsubscribe(const std::shared_ptr<IAd>& ad);

    std::shared_ptr<IAd> m_interstitial;
    std::shared_ptr<IAd> m_rewarded;
    bool m_adMode = false;
};

} // namespace tessivane
