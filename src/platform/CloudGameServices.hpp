#pragma once

// CloudGameServices: the game services on a saved-games server
// (--cloud-url). The same requests as the local folder's, with the
// server's rule on top: every slot has a version, a save states the
// version it is based on, and the server refuses a stale one.
//
//   sign-in       the session this device keeps (`tessivane cloud sign-in`);
//                 without a network it counts as signed in, offline
//   saved games   reads go to the server; every commit goes first into the
//                 outbox on disk and is answered at once, then a worker
//                 thread sends it -- again, with the same write id, until
//                 the server has it, so it is never lost and never stored
//                 twice
//   conflicts     a save refused as stale waits in the outbox, and
//                 conflict() holds both versions until the player keeps
//                 one: KeepDeviceVersion writes this device's over the
//                 newer one, which stays as the slot "<slot>-backup-<v>";
//                 KeepCloudVersion loads the newer one into the game and
//                 sends this device's as the slot "<slot>-device-<v>"
//   resuming      CheckForNewerVersions asks the server about the slots
//                 this device is based on; a newer one is announced
//                 through onNewerInCloud (the scene saves, which meets the
//                 conflict)
//   achievements  kept in the local ledger and reported to the server
//
// Every answer reaches the game on its thread, through Poll.

#include "platform/AchievementLedger.hpp"
#include "platform/CloudConflict.hpp"
#include "platform/CloudGameServicesConfig.hpp"
#include "platform/CloudOutbox.hpp"
#include "platform/CloudSession.hpp"
#include "platform/IGameServicesClient.hpp"
#include "platform/IGameServicesScreens.hpp"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace tessivane {

class CloudGameServices : public IGameServicesClient, public IGameServicesScreens {
public:
    explicit CloudGameServices(CloudGameServicesConfig config);
    ~CloudGameServices() override;
    CloudGameServices(const CloudGameServices&) = delete;
    CloudGameServices& operator=(const CloudGameServices&) = delete;
    CloudGameServices(CloudGameServices&&) = delete;
    CloudGameServices& operator=(CloudGameServices&&) = delete;

    // --- IGameServicesClient ---
    void Activate(bool savedGamesEnabled, bool debugLog) override;
    bool IsAuthenticated() const override { return m_signedIn; }
    void Authenticate(SignInCallback callback) override;
    void SignOut() override;
    void SetDefaultLeaderboardForUI(const std::string& leaderboardId) override;
    void ShowSelectSavedGameUI(const std::string& title, std::uint32_t maxDisplayed,
                               bool showCreateSaveUI, bool showDeleteSaveUI,
                               SelectCallback callback) override;
    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& game, SavedGameMetadataUpdate update,
                      std::vector<std::uint8_t> data, CommitCallback callback) override;
    void ReportProgress(const std::string& achievementId, double progress,
                        ReportCallback callback) override;
    void ShowAchievementsUI() override;
    void Poll() override;

    // --- IGameServicesScreens ---
    const std::optional<SavedGamePicker>& picker() const override { return m_picker; }
    void PickSlot(std::size_t entry) override;
    void PickNew() override;
    void DeleteSlot(std::size_t entry) override;
    void ClosePicker() override;
    bool achievementsScreenOpen() const override { return m_achievementsOpen; }
    void CloseAchievementsUI() override { m_achievementsOpen = false; }
    std::vector<AchievementState> Achievements() const override { return m_ledger.States(); }

    // --- the conflict window ---
    const std::optional<CloudConflict>& conflict() const { return m_conflict; }
    void KeepDeviceVersion();
    void KeepCloudVersion();

    // --- the game's moments ---
    void CheckForNewerVersions();
    // A slot this device is based on has a newer version on the server.
    std::function<void(const std::string& slot)> onNewerInCloud;
    // Installs a record the player chose from the cloud; false when it does not load.
    std::function<bool(const std::vector<std::uint8_t>&)> installRecord;

    // --- facts (screens, tests) ---
    const std::string& accountName() const { return m_session ? m_session->account : m_noAccount; }
    std::size_t waitingWrites() const;
    // Blocks until the outbox has nothing the server can take now (tests, shutdown).
    void FinishWrites(std::chrono::milliseconds atMost);

private:
    using Job = std::function<void()>;

    // --- threads ---
    void Later(std::function<void()> answer); // to the game thread (from any thread)
    void OnWorker(Job job);                   // to the worker thread
    void WorkerLoop();
    CloudReply Send(const std::string& method, const std::string& path,
                    const std::string& body = {});
    // The next write that may go now, copied (lock held).
    std::optional<CloudWrite> NextSendable(std::chrono::steady_clock::time_point now) const;
    void SendWrite(const CloudWrite& write);
    void Sent(const CloudWrite& sent, const CloudReply& reply);

    // --- the outbox (lock held) ---
    CloudWrite* WaitingFor(const std::string& slot);
    void KeepVersions();
    std::optional<CloudConflict> ConflictOf(const CloudWrite& write) const;
    void ShowConflict();

    // --- requests ---
    void ListSlots(std::function<void(std::optional<std::vector<CloudSlotInfo>>)> done);
    void ReportUnlocked();

    CloudGameServicesConfig m_config;
    CloudOutbox m_outbox;
    AchievementLedger m_ledger;
    std::optional<CloudSession> m_session;
    std::string m_noAccount;
    bool m_signedIn = false;
    bool m_signingIn = false;

    // --- the game thread's ---
    std::optional<SavedGamePicker> m_picker;
    SelectCallback m_pickerCallback;
    std::vector<CloudSlotInfo> m_pickerSlots; // the slots behind the picker's entries
    bool m_achievementsOpen = false;
    std::optional<CloudConflict> m_conflict;

    // --- shared, under m_lock ---
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_settled;
    std::deque<Job> m_jobs;
    std::deque<std::function<void()>> m_answers;
    std::vector<CloudWrite> m_writes;               // the outbox, oldest first
    std::map<std::string, std::int64_t> m_versions; // slot -> the version this device is based on
    std::vector<CloudSlotInfo> m_lastList;          // the server's last list, for offline pickers
    std::uint64_t m_nextId = 1;
    std::optional<std::uint64_t> m_sending; // the write on its way
    std::chrono::steady_clock::time_point m_nextAttempt;
    bool m_sessionEnded = false; // the server said the session is over
    bool m_stopping = false;
    bool m_conflictChanged = false;
    std::thread m_worker; // last: started when the rest is ready
};

} // namespace tessivane
