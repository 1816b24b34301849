/*
 * Plays an ad's life against the frame clock: Load sets a due time, Poll marks the ad loaded or
 * failed, Show presents it and Close ends it. Callbacks go through Raise into m_events and run at
 * the end of Poll, while the pause hook is called directly. The game owns its ads; the client
 * holds weak references, plus a strong one to the ad on screen.
 */
#include "platform/HouseAdsClient.hpp"

#include "engine/Debug.hpp"
#include "engine/Time.hpp"

#include <algorithm>
#include <utility>

namespace tessivane {

// Holds a plain pointer to its client, so the client must outlive any use of the ad. Present calls
// shared_from_this, which requires the ad to be owned by a shared_ptr, as both Create methods
// ensure.
class HouseAdsClient::HouseAd : public IAd, public std::enable_shared_from_this<HouseAd> {
public:
    HouseAd(HouseAdsClient& client, AdFormat format, std::string unitId)
        : m_client(&client), m_format(format), m_unitId(std::move(unitId)) {}

    AdFormat format() const override { return m_format; }
    void Load() override { m_client->StartLoad(*this); }
    bool IsLoaded() const override { return m_loaded && !m_shown; }
    void Show() override {
        if (IsLoaded()) {
            m_client->Present(*this);
        }
    }

    const std::string& unitId() const { return m_unitId; }
    std::optional<double> loadDue;
    bool m_loaded = false;
    bool m_shown = false;

private:
    HouseAdsClient* m_client;
    AdFormat m_format;
    std::string m_unitId;
};

HouseAdsClient::HouseAdsClient(HouseAdsConfig config) : m_config(std::move(config)) {}

void HouseAdsClient::Initialize(std::function<void()> onComplete) {
    m_initialized = true;
    if (onComplete) {
        Raise(onComplete);
    }
}

std::shared_ptr<IAd> HouseAdsClient::CreateRewardedAd(const std::string& adUnitId) {
    auto ad = std::make_shared<HouseAd>(*this, AdFormat::Rewarded, adUnitId);
    m_ads.push_back(ad);
    return ad;
}

std::shared_ptr<IAd> HouseAdsClient::CreateInterstitialAd(const std::string& adUnitId) {
    auto ad = std::make_shared<HouseAd>(*this, AdFormat::Interstitial, adUnitId);
    m_ads.push_back(ad);
    return ad;
}

void HouseAdsClient::StartLoad(HouseAd& ad) {
    if (!m_initialized) {
        Debug::LogWarning("Ads: an ad was loaded before the client was initialised.");
    }
    // Loading again before the ad is due restarts the delay.
    ad.loadDue = Time::timeAsDouble() + m_config.loadDelaySeconds;
}

void HouseAdsClient::Present(HouseAd& ad) {
    // The refused ad is not marked as shown, so it stays loaded and can be shown later.
    if (m_current) {
        return; // one ad on screen at a time
    }
    ad.m_shown = true;
    m_current = ad.shared_from_this();
    const double seconds =
        ad.format() == AdFormat::Rewarded ? m_config.rewardedSeconds : m_config.interstitialSeconds;
    // A rewarded ad shown at 10.0 with 5.0 seconds ends at 15.0; a Poll at 12.5 leaves 2.5.
    m_countdownEnds = Time::timeAsDouble() + seconds;
    m_showing =
        AdPresentation{ad.format(), ad.unitId(), m_config.title, m_config.text, seconds, false};
    if (m_pauseHook) {
        m_pauseHook(true);
    }
}

void HouseAdsClient::Close() {
    if (!m_current) {
        return;
    }
    // Keeps the ad alive until its handler is queued, and empties m_current so that a second Close
    // does nothing.
    const std::shared_ptr<HouseAd> closed = std::move(m_current);
    m_showing.reset();
    if (m_pauseHook) {
        m_pauseHook(false);
    }
    Raise(closed->onAdClosed);
}

void HouseAdsClient::Raise(const std::function<void()>& event) {
    if (event) {
        m_events.push_back(event);
    }
}

void HouseAdsClient::Poll() {
    const double now = Time::timeAsDouble();
    std::erase_if(m_ads, [](const std::weak_ptr<HouseAd>& ad) { return ad.expired(); });
    for (const std::weak_ptr<HouseAd>& weak : m_ads) {
        const auto ad = weak.lock();
        if (!ad || !ad->loadDue || now < *ad->loadDue) {
            continue;
        }
        ad->loadDue.reset();
        if (m_config.loadFails) {
            Debug::Log("Ads: the ad for " + ad->unitId() + " failed to load.");
            if (ad->onAdFailedToLoad) {
                Raise([ad] { ad->onAdFailedToLoad("no fill"); });
            }
        } else {
            ad->m_loaded = true;
        }
    }
    if (m_showing) {
        m_showing->secondsLeft = std::max(0.0, m_countdownEnds - now);
        // The flag makes the reward happen once. It is set for interstitials too, where it only
        // marks the countdown as over.
        if (m_showing->secondsLeft <= 0.0 && !m_showing->rewardEarned) {
            m_showing->rewardEarned = true;
            if (m_current->format() == AdFormat::Rewarded) {
                Raise(m_current->onUserEarnedReward);
            }
        }
    }
    std::deque<std::function<void()>> due;
    // Events raised by these handlers land in the emptied queue and wait for the next Poll.
    due.swap(m_events);
    for (const auto& event : due) {
        event();
    }
}

} // namespace tessivane
