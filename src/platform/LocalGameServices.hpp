#pragma once

// LocalGameServices: the game-services platform on this machine.
//
//   sign-in        a local player profile; the answer comes after a
//                  configurable moment and can be set to fail
//   saved games    a folder of slot files (SavedGameFolder); commits are
//                  written by a worker thread (BackgroundWriter), so a
//                  frame never waits for the disk
//   picker         an open selection request is shown by an in-game panel,
//                  which reads picker() and answers with PickSlot, PickNew,
//                  DeleteSlot or ClosePicker
//   achievements   unlocks kept in a file (AchievementLedger); the in-game
//                  screen reads achievementsScreenOpen() and Achievements()
//   leaderboard    the default leaderboard id, recorded in the profile file
//
// Every answer is queued and delivered by Poll on the game's thread.

#include "platform/AchievementLedger.hpp"
#include "platform/BackgroundWriter.hpp"
#include "platform/IGameServicesClient.hpp"
#include "platform/IGameServicesScreens.hpp"
#include "platform/LocalGameServicesConfig.hpp"
#include "platform/SavedGameContent.hpp"
#include "platform/SavedGameFolder.hpp"
#include "platform/SavedGamePicker.hpp"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace tessivane {

class LocalGameServices : public IGameServicesClient, public IGameServicesScreens {
public:
    explicit LocalGameServices(LocalGameServicesConfig config);
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;
    LocalGameServices(LocalGameServices&&) = delete;
    LocalGameServices& operator=(LocalGameServices&&) = delete;
    ~LocalGameServices() override;

    // --- IGameServicesClient ---
    void Activate(bool savedGamesEnabled, bool debugLog) override;
    bool IsAuthenticated() const override { return m_signedIn; }
    std::string SignedInPlayerName() const override {
        return m_signedIn ? m_config.playerName : std::string();
    }
    std::string LastFailure() const override { return m_lastFailure; }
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

    // --- facts (screens, tests) ---
    const std::string& playerName() const { return m_config.playerName; }
    const std::string& defaultLeaderboard() const { return m_leaderboard; }
    const SavedGameFolder& savedGames() const { return m_folder; }
    bool signingIn() const { return m_signInDue.has_value(); }
    // Blocks until every commit handed in has been written, then delivers
    // the due answers (tests, benchmarks, shutdown).
    void FinishWrites();

private:
    struct OpenSlot {
        std::optional<std::filesystem::path> version; // absent: a new slot
        SavedGameContent stored;                      // its metadata and cover, no data
    };
    struct PendingCommit {
        SavedGameMetadata metadata;
        CommitCallback callback;
    };

    void Later(std::function<void()> answer);
    // Why the saved-games folder cannot be used, in a player's words.
    std::string FolderFailureInWords() const;
    void DeliverFinishedWrites();
    void WriteProfile();
    bool FolderUsable(std::string& error) const;

    LocalGameServicesConfig m_config;
    SavedGameFolder m_folder;
    AchievementLedger m_ledger;
    bool m_active = false;
    bool m_debugLog = false;
    bool m_signedIn = false;
    std::optional<double> m_signInDue;
    SignInCallback m_signInCallback;
    std::string m_leaderboard;
    std::optional<SavedGamePicker> m_picker;
    SelectCallback m_pickerCallback;
    bool m_achievementsOpen = false;
    std::string m_lastFailure; // why the last failed saved-game request did
    std::map<std::string, OpenSlot, std::less<>> m_open;
    std::map<std::uint64_t, PendingCommit> m_commits;
    std::deque<std::function<void()>> m_answers;
    std::unique_ptr<BackgroundWriter> m_writer; // last: joined first
};

} // namespace tessivane
