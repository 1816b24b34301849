#pragma once

// PlayService: the game-services component. It owns the local save (the
// record of the live state as Base64 text in the settings store under
// "TessivaneProgress") and wraps the game-services client: sign-in and
// sign-out, the cloud slot (picker, open, read, commit with metadata), the
// achievement reports and the achievements screen.
//
// A stored value that cannot be read is never lost: it is kept under a key
// of its own before anything can overwrite it, a warning goes to the log,
// and the game goes on with a fresh state. The first save of a session and
// every later replacement of a good record keep the replaced one among the
// rolling backups of LocalSaveStore.
//
// The cloud is untrusted too: a slot's bytes replace the live state only
// once they have decoded as a whole record; anything else is logged and
// changes nothing. Without a client (or signed out) every cloud request is
// a warning or a no-op and the local save stands.

#include "engine/Component.hpp"
#include "engine/ISettingsStore.hpp"
#include "engine/Texture2D.hpp"
#include "platform/IGameServicesClient.hpp"
#include "state/GameData.hpp"
#include "state/save/SaveRecordSchema.hpp"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class LocalSaveStore;

class PlayService : public Component {
public:
    static constexpr std::uint32_t kPickerEntries = 4;
    // Cloud records larger than this are refused before decoding.
    static constexpr std::size_t kMaxCloudRecordBytes = 4 << 20;
    // The cover picture is the screen's own size; a build that cannot
    // compress PNG pictures keeps it at most this wide (scaled down).
    static constexpr int kCoverWidth = 270;

    // --- settings and references, set by the scene builder ---
    // The code module name written as the record's library (a setting).
    std::string codeModuleName{SaveRecordSchema::DefaultModuleName};
    std::string leaderboardId;                           // the default leaderboard (a setting)
    IGameServicesClient* client = nullptr;               // not owned
    std::function<void()> onStateReplaced;               // a cloud load installed a new state
    std::function<void()> onSignInChanged;               // signed in or out (the sign-in label)
    std::function<std::string(const BigInt&)> moneyText; // money as the screen shows it

    static constexpr std::string_view SaveFailedNotice = "Progress could not be saved!";
    static constexpr std::string_view StartedFreshNotice =
        "Your save could not be read and there is no backup. A new game starts.";
    static constexpr std::string_view SignedInNotice = "Signed in: cloud saves on";
    static constexpr std::string_view SignInFailedNotice = "Sign-in failed: playing offline";
    static constexpr std::string_view SignedOutNotice = "Signed out";

    // Shows a short notice to the player (wired by the scene; may be empty).
    std::function<void(const std::string&)> onNotice;

    // --- local save ---
    // Writes gd as the current local record.
    void SaveToDisk(const GameData& gd);
    // SaveToDisk at the player's request: a notice says how it went, and,
    // signed in, the cloud save that follows says how that went too.
    void SaveProgressNow(const GameData& gd);
    static constexpr std::string_view SavedNotice = "Saved here only: not signed in";
    static constexpr std::string_view SavingToCloudNotice = "Saved here. Saving to the cloud...";
    static constexpr std::string_view SavedToCloudNotice = "Saved here and to the cloud";
    static constexpr std::string_view SavedOnThisDeviceOnly = "Saved here only: ";
    static constexpr std::string_view NoSlotChosen = "no slot chosen";
    static constexpr std::string_view LoadedFromCloudNotice = "Game loaded from the cloud";
    static constexpr std::string_view NotLoadedFromCloud = "Not loaded: ";
    static constexpr std::string_view LoadSignedOutNotice = "Not signed in: local save loaded";
    static constexpr std::string_view AchievementsSignedOutNotice =
        "Sign in to see the achievements";
    // The last SaveToDisk could not make the record durable.
    bool lastSaveFailed() const { return m_lastSaveFailed; }
    // Installs the stored record into the live state. When it cannot be
    // read it is kept, and the newest readable backup is installed instead;
    // without one, a fresh state named "userHasNoNameYet".
    void LoadFromDisk();

    // The stored record's Base64 text; empty when there is none.
    std::string StoredText() const;
    // Replaces the game with a save text the player imported: the game
    // being played is saved and becomes backup 1, then the text's record is
    // stored and installed. Returns, in a player's words, why not when the
    // text cannot be read or stored; then the game is unchanged.
    std::string ImportSaveText(const std::string& text);
    static constexpr std::string_view ImportedNotice =
        "Save imported. Your previous game is backup 1.";
    static constexpr std::string_view ImportNotStored =
        "The save could not be stored on this device, so your game was not replaced.";

    // The settings store to use instead of PlayerPrefs' (tests); not owned.
    void UseStore(ISettingsStore* store) { m_store = store; }

    // --- engine moments ---
    void Awake() override;
    void Update() override;
    void OnDestroy() override; // a save still waiting for its cover is written

    // --- sign-in ---
    bool Authenticated() const;
    // The signed-in player's name, empty when signed out.
    std::string SignedInPlayerName() const;
    bool Authenticating() const { return m_authenticating; }
    void Authenticate();
    // Authenticate at the player's request: a success is a notice too (a
    // failure always is; the sign-in at start succeeds silently).
    void AuthenticateAtPlayersRequest();
    void SignOut();

    // --- cloud save ---
    void AutoSave();
    void SaveProgress();
    void SaveToCloud(const std::optional<std::string>& filename);
    void LoadFromCloud();
    // The slot later saves go to (set by a load), if any.
    const std::optional<std::string>& slotName() const { return m_slotName; }
    bool requestIsSave() const { return m_saving; }

    // --- achievements ---
    void UnlockAchievement(const std::string& id);
    void ShowAchievementsUI();

    // --- client callbacks ---
    void SavedGameSelected(SelectUIStatus status, const SavedGameMetadata& game);
    void SavedGameOpened(SavedGameRequestStatus status, const SavedGameMetadata& game);
    void SavedGameLoaded(SavedGameRequestStatus status,
                         const std::optional<std::vector<std::uint8_t>>& data);
    void SavedDataWritten(SavedGameRequestStatus status, const SavedGameMetadata& game);

    // --- internal steps, public for the screens and tests ---
    // False when the bytes were absent or did not decode (state unchanged).
    bool ProcessCloudData(const std::optional<std::vector<std::uint8_t>>& data);
    // Captures the screen; its cover PNG is made off the frame, on a thread
    // of its own, and the save that asked for it is committed once it is.
    void CaptureScreenshot();
    const std::optional<Texture2D>& coverImage() const { return m_cover; }
    // A cloud save waits for the cover PNG of its first capture.
    bool savePending() const { return m_pendingWrite.has_value(); }
    // Waits for the cover and commits the waiting save, if any.
    void FinishPendingSave();

private:
    // `gd` as a record may hold it (amounts that outgrew the limit
    // saturated, each with a warning), for writing.
    static GameData Savable(const GameData& gd);
    // What the picker tells of a saved game: its company, office level and money.
    std::string SlotSummary(const GameData& gd) const;
    ISettingsStore& Store() const;
    // The record's keys in the store, with the backups on the data folder's shelf.
    LocalSaveStore Local() const;
    static void InstallFresh();
    void Notify(const std::string& text) const;
    bool LoadNewestReadableBackup(const LocalSaveStore& local);
    // A save whose slot is open and whose record is made, waiting for the cover.
    struct PendingWrite {
        SavedGameMetadata game;
        std::vector<std::uint8_t> data;
        std::string summary;
    };
    void OpenSlot(const std::string& name);
    void WriteOpenedSlot(const SavedGameMetadata& game);
    void Commit(PendingWrite write);
    bool CoverReady() const;
    static void ReportWritten(SavedGameRequestStatus status, const SavedGameMetadata& game);
    // The outcome of the request under way, in a player's words, when the
    // player asked for it (a save from the save control, any load).
    void AnnounceCloudSaveFailed(const std::string& reason);
    void AnnounceCloudLoadFailed(const std::string& reason);
    // Why the client's last request failed, else the status's name.
    std::string FailureReason(std::string_view status) const;
    const std::vector<std::uint8_t>& CoverPng();

    ISettingsStore* m_store = nullptr;
    bool m_backedUpThisSession = false;
    bool m_lastSaveFailed = false;
    std::string m_loadedText; // the text LoadFromDisk read successfully

    bool m_authenticating = false;
    bool m_announceSignIn = false; // the sign-in under way was the player's request
    bool m_saving = false;
    bool m_announceCloudSave = false; // the save under way was the player's request
    // Reaches this component from a commit's answer, which may come after it is gone.
    std::shared_ptr<PlayService*> m_self = std::make_shared<PlayService*>(this);
    std::optional<std::string> m_slotName;
    std::optional<Texture2D> m_cover;
    std::vector<std::uint8_t> m_coverPng; // the cover's PNG, made once
    std::optional<PendingWrite> m_pendingWrite;
    // Makes m_coverPng from m_cover; declared after both, so that it is
    // waited for before they go.
    std::future<std::vector<std::uint8_t>> m_coverJob;
};

} // namespace tessivane
