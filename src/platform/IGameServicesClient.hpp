#pragma once

// IGameServicesClient: what the game asks of an online game-services
// platform -- sign-in, saved games, achievements and the default
// leaderboard. The game talks only to this interface; LocalGameServices is
// the implementation on this machine.
//
// Requests answer through their callback, always later than the request
// (never inside the call), on the game's thread: the client keeps its
// answers until Poll, which the owning component calls once per frame.

#include "platform/SavedGameMetadata.hpp"
#include "platform/SavedGameMetadataUpdate.hpp"
#include "platform/SavedGameStatus.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

class IGameServicesClient {
public:
    using SignInCallback = std::function<void(bool success)>;
    using SelectCallback = std::function<void(SelectUIStatus, const SavedGameMetadata&)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus,
                                            const std::optional<std::vector<std::uint8_t>>&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReportCallback = std::function<void(bool success)>;

    IGameServicesClient() = default;
    IGameServicesClient(const IGameServicesClient&) = delete;
    IGameServicesClient& operator=(const IGameServicesClient&) = delete;
    IGameServicesClient(IGameServicesClient&&) = delete;
    IGameServicesClient& operator=(IGameServicesClient&&) = delete;
    virtual ~IGameServicesClient() = default;

    // --- set-up ---
    // Saved games on, debug logging on; the client becomes the active one.
    virtual void Activate(bool savedGamesEnabled, bool debugLog) = 0;

    // --- sign-in ---
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(SignInCallback callback) = 0;
    virtual void SignOut() = 0;
    virtual void SetDefaultLeaderboardForUI(const std::string& leaderboardId) = 0;
    // The signed-in player's name, for the game's screens; empty when signed out.
    virtual std::string SignedInPlayerName() const { return {}; }
    // Why the last saved-game request that failed did, in a player's words
    // (empty when the client cannot tell).
    virtual std::string LastFailure() const { return {}; }

    // --- saved games ---
    virtual void ShowSelectSavedGameUI(const std::string& title, std::uint32_t maxDisplayed,
                                       bool showCreateSaveUI, bool showDeleteSaveUI,
                                       SelectCallback callback) = 0;
    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                     ConflictResolutionStrategy strategy,
                                                     OpenCallback callback) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, SavedGameMetadataUpdate update,
                              std::vector<std::uint8_t> data, CommitCallback callback) = 0;

    // --- achievements ---
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                ReportCallback callback) = 0;
    virtual void ShowAchievementsUI() = 0;

    // Delivers the answers that are due; the owning component calls it
    // once per frame.
    virtual void Poll() = 0;
};

} // namespace tessivane
