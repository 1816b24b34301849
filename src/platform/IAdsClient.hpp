#pragma once

// IAdsClient: what the game asks of a mobile ads service: initialise, make
// a rewarded or an interstitial ad for an ad unit, and deliver the ads'
// events. The game talks only to this interface; HouseAdsClient is the
// implementation on this machine. Poll delivers what is due; the owning
// component calls it once per frame.

#include "platform/IAd.hpp"

#include <functional>
#include <memory>
#include <string>

namespace tessivane {

class IAdsClient {
public:
    IAdsClient() = default;
    IAdsClient(const IAdsClient&) = delete;
    IAdsClient& operator=(const IAdsClient&) = delete;
    IAdsClient(IAdsClient&&) = delete;
    IAdsClient& operator=(IAdsClient&&) = delete;
    virtual ~IAdsClient() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<IAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<IAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual void Poll() = 0;
};

} // namespace tessivane
