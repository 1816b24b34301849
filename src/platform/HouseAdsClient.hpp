#pragma once

// HouseAdsClient: an ads service of our own that shows the game's house
// ads. An ad "loads" after the configured delay (or fails to, when so
// configured); shown, it covers the screen with a countdown and a close
// control (the ad panel reads showing() and calls Close). A rewarded ad
// pays -- raises onUserEarnedReward -- only once its countdown has run out;
// closing it earlier ends it without a reward. As on a phone, showing an ad
// pauses the app and closing it resumes the app (the pause hook, set by
// whoever owns the app's pause).
//
// Time is the frame clock, and every event is raised from Poll.

#include "platform/AdPresentation.hpp"
#include "platform/HouseAdsConfig.hpp"
#include "platform/IAdsClient.hpp"

#include <deque>
#include <optional>
#include <vector>

namespace tessivane {

class HouseAdsClient : public IAdsClient {
public:
    using PauseHook = std::function<void(bool paused)>;

    explicit HouseAdsClient(HouseAdsConfig config);

    // --- IAdsClient ---
    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<IAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::shared_ptr<IAd> CreateInterstitialAd(const std::string& adUnitId) override;
    void Poll() override;

    // --- the ad panel ---
    const std::optional<AdPresentation>& showing() const { return m_showing; }
    void Close();

    void SetPauseHook(PauseHook hook) { m_pauseHook = std::move(hook); }
    const HouseAdsConfig& config() const { return m_config; }

private:
    class HouseAd;
    friend class HouseAd;

    void StartLoad(HouseAd& ad);
    void Present(HouseAd& ad);
    void Raise(const std::function<void()>& event);

    HouseAdsConfig m_config;
    bool m_initialized = false;
    std::vector<std::weak_ptr<HouseAd>> m_ads;
    std::shared_ptr<HouseAd> m_current; // the ad on screen
    std::optional<AdPresentation> m_showing;
    double m_countdownEnds = 0.0;
    std::deque<std::function<void()>> m_events;
    PauseHook m_pauseHook;
};

} // namespace tessivane
