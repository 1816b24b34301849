/*
 * Keeps two ads ready by asking for a new one as soon as the old one closes. Start initialises the
 * client and requests both; Update polls the client, and the handlers set on the ads lead back to
 * the two Request methods. The handlers capture this, so they are emptied before an ad is replaced
 * and when the component is destroyed.
 */
#include "services/AdsManager.hpp"

#include "engine/Debug.hpp"
#include "engine/Scene.hpp"

namespace tessivane {

void AdsManager::Awake() {
    ClaimInstance();
}

void AdsManager::Start() {
    if (client == nullptr) {
        return;
    }
    client->Initialize({});
    RequestInterstitial();
    RequestRewardedVideoAd();
}

void AdsManager::Update() {
    if (client != nullptr) {
        client->Poll();
    }
}

void AdsManager::OnDestroy() {
    Unsubscribe(m_rewarded);
    Unsubscribe(m_interstitial);
}

void AdsManager::Unsubscribe(const std::shared_ptr<IAd>& ad) {
    if (ad) {
        ad->onUserEarnedReward = nullptr;
        ad->onAdClosed = nullptr;
        ad->onAdFailedToLoad = nullptr;
    }
}

bool AdsManager::IsLoaded() const {
    return m_rewarded && m_rewarded->IsLoaded();
}

void AdsManager::ShowRewardedAd() {
    if (IsLoaded()) {
        m_rewarded->Show();
    } else {
        // The caller may have switched ad mode on already; left on, the next ordinary pause would
        // count as an ad's and pay no offline income.
        AdModeOffline(); // nothing is shown and no reward follows
    }
}

void AdsManager::ShowInterstitialAd() {
    if (m_interstitial && m_interstitial->IsLoaded()) {
        // The app's pause and resume around the ad belong to it, as for a
        // rewarded ad: no offline income is paid for the seconds it covers.
        AdModeOnline();
        m_interstitial->Show();
    }
}

void AdsManager::RequestRewardedVideoAd() {
    if (client == nullptr) {
        return;
    }
    Unsubscribe(m_rewarded);
    m_rewarded = client->CreateRewardedAd(rewardedUnitId);
    m_rewarded->onUserEarnedReward = [this] { HandleUserEarnedReward(); };
    m_rewarded->onAdClosed = [this] { HandleRewardedAdClosed(); };
    // Load comes after the handlers are set, so no event can arrive before them.
    m_rewarded->Load();
}

void AdsManager::RequestInterstitial() {
    if (client == nullptr) {
        return;
    }
    Unsubscribe(m_interstitial);
    m_interstitial = client->CreateInterstitialAd(interstitialUnitId);
    m_interstitial->onAdClosed = [this] { HandleOnAdClosed(); };
    m_interstitial->Load();
}

void AdsManager::HandleUserEarnedReward() {
    Debug::Log("HandleRewardedAdRewarded event received for true!");
    isAdOk = true;
}

void AdsManager::HandleRewardedAdClosed() {
    // isAdOk is left alone here, so a reward earned before the close still waits for the
    // controller.
    RequestRewardedVideoAd();
}

void AdsManager::HandleOnAdClosed() {
    RequestInterstitial();
}

} // namespace tessivane
