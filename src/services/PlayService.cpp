/*
 * Keeps the game state in a local record and, when the player is signed in, in a cloud slot, and
 * loads it back from either. A cloud save or load is a chain of client callbacks: a slot is picked
 * or named, opened, then written or read, and m_saving tells the shared callbacks which of the two
 * is under way. Loaded data passes SaveRecordIntake before it replaces the game state, and a cloud
 * load is then saved locally too. Update has to keep running, since it polls the client and sends
 * a cloud write that was waiting for its cover picture.
 */
#include "services/PlayService.hpp"

#include "base/DateTime.hpp"
#include "base/ForeignText.hpp"
#include "base/TimeSpan.hpp"
#include "engine/Application.hpp"
#include "engine/Debug.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Screen.hpp"
#include "services/SavedGameName.hpp"
#include "state/save/GameDataRecordWriter.hpp"
#include "state/save/LocalSaveStore.hpp"
#include "state/save/SaveRecordIntake.hpp"
#include "state/save/SaveRecordLimits.hpp"
#include "state/save/SaveRecordText.hpp"
#include "state/save/SaveTextCheck.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace tessivane {

namespace {

constexpr std::size_t kShownMessageBytes = 1000;
// The screen scaled down by a whole factor (averaging each square of
// pixels) to at most `width` pixels wide, for a cover picture of a
// reasonable size.
Texture2D ScaledCover(const Texture2D& screen, int width) {
    // Rounds up, so the result is not wider than asked. A screen 1920 wide with a limit of 500
    // gives (1920 + 499) / 500 = 4 and a cover 480 wide; rounding down would give 3 and 640.
    // Columns and rows left over at the right and far edge are dropped.
    const int factor = std::max(1, (screen.width() + width - 1) / width);
    if (factor == 1) {
        return screen;
    }
    Texture2D cover(screen.width() / factor, screen.height() / factor);
    const int area = factor * factor;
    const std::vector<Color32>& pixels = screen.pixels();
    for (int y = 0; y < cover.height(); ++y) {
        for (int x = 0; x < cover.width(); ++x) {
            // The sums need int, as two bright pixels already overflow a byte. With factor 4 a
            // channel adds up to at most 16 * 255 = 4080, and dividing by the area of 16 brings it
            // back to 255.
            int r = 0;
            int g = 0;
            int b = 0;
            int a = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    // Pixels lie row after row. With factor 4 and a screen 1920 wide, cover pixel
                    // (2, 1) at dx 3, dy 0 reads row 4, column 11, which is index 4 * 1920 + 11 =
                    // 7691.
                    const Color32 pixel = pixels[static_cast<std::size_t>(y * factor + dy) *
                                                     static_cast<std::size_t>(screen.width()) +
                                                 static_cast<std::size_t>(x * factor + dx)];
                    r += pixel.r;
                    g += pixel.g;
                    b += pixel.b;
                    a += pixel.a;
                }
            }
            cover.SetPixel(
                x, y,
                Color32{static_cast<std::uint8_t>(r / area), static_cast<std::uint8_t>(g / area),
                        static_cast<std::uint8_t>(b / area), static_cast<std::uint8_t>(a / area)});
        }
    }
    return cover;
}

} // namespace

// Makes a new store object for each use, so what must last between saves, such as m_loadedText, is
// held by PlayService and handed over again with MarkReadable.
LocalSaveStore PlayService::Local() const {
    const std::filesystem::path& data = Application::persistentDataPath();
    return LocalSaveStore(Store(), data.empty() ? std::filesystem::path()
                                                : data / LocalSaveStore::ShelfFolderName);
}

// Saturate works on a copy, so limits that apply to the record do not change the game being
// played. What it had to adjust is logged.
GameData PlayService::Savable(const GameData& gd) {
    GameData savable = gd;
    for (const std::string& note : SaveRecordLimits::Saturate(savable)) {
        Debug::LogWarning("Saving the game: " + note + ".");
    }
    return savable;
}

// The line shown with a cloud slot. Company "Foo" at floor level 3 with 1500 coins and no
// moneyText set gives "Foo · office level 3 · 1500 coins". A missing name becomes "?", and null
// money leaves the number out.
std::string PlayService::SlotSummary(const GameData& gd) const {
    const std::string company = gd.floorInfo.CompanyName.value_or("?");
    const BigInt& money = gd.gameInfo.totalCash;
    std::string coins;
    if (!money.IsNull()) {
        coins = moneyText ? moneyText(money) : money.ToString();
    }
    return company + " · office level " + std::to_string(gd.floorInfo.FloorLevel) + " · " + coins +
           " coins";
}

// The single path by which the running game becomes the local record. It returns nothing: callers
// that depend on the write look at m_lastSaveFailed afterwards, as SaveProgressNow and
// ImportSaveText do.
void PlayService::SaveToDisk(const GameData& gd) {
    LocalSaveStore local = Local();
    // This text is known to be readable, because it was loaded or written here. It is empty after
    // a backup had to be loaded, so the unreadable record still in the store is not marked as
    // good.
    if (!m_loadedText.empty()) {
        local.MarkReadable(m_loadedText);
    }
    const std::string text = SaveRecordText::Encode(Savable(gd), codeModuleName);
    // Only the first save of a session that replaces the record keeps it:
    // the backups then reach back over the last few sessions, not minutes,
    // and the record the session started from is always among them.
    const bool replaces = local.CurrentText() != text;
    local.Store(text, /*backUpPrevious=*/!m_backedUpThisSession);
    // Saving the same text again leaves the flag down, so the session's one backup is still
    // available for the first save that really changes the record.
    m_backedUpThisSession = m_backedUpThisSession || replaces;
    m_loadedText = text;
    m_lastSaveFailed = !local.Flush();
    if (m_lastSaveFailed) {
        Debug::LogWarning("The local save could not be written to the settings store.");
        Notify(std::string(SaveFailedNotice));
    }
}

void PlayService::SaveProgressNow(const GameData& gd) {
    SaveToDisk(gd);
    // Drops an announcement left over from an earlier request, so that neither return below leaves
    // one waiting for an unrelated cloud save.
    m_announceCloudSave = false;
    if (m_lastSaveFailed) {
        return; // SaveToDisk said so
    }
    if (!Authenticated()) {
        Notify(std::string(SavedNotice));
        return;
    }
    // The cloud save that follows tells whether it was written.
    m_announceCloudSave = true;
    Notify(std::string(SavingToCloudNotice));
}

// The client's own explanation is preferred; the name of the status stands in when there is no
// client or it has nothing to say.
std::string PlayService::FailureReason(std::string_view status) const {
    const std::string reason = client != nullptr ? client->LastFailure() : std::string();
    return reason.empty() ? std::string(status) : reason;
}

// Speaks only when the player was promised an answer, so a failing automatic save raises no
// notice. Clearing the flag first makes the notice appear once per request.
void PlayService::AnnounceCloudSaveFailed(const std::string& reason) {
    if (m_announceCloudSave) {
        m_announceCloudSave = false;
        Notify(std::string(SavedOnThisDeviceOnly) + reason);
    }
}

void PlayService::AnnounceCloudLoadFailed(const std::string& reason) {
    Notify(std::string(NotLoadedFromCloud) + reason);
}

void PlayService::Notify(const std::string& text) const {
    if (onNotice) {
        onNotice(text);
    }
}

// Tries the backups in the order the store lists them and installs the first one the intake
// accepts. An exception from the intake just means the next one is tried; false means none was
// usable and the game state is untouched.
bool PlayService::LoadNewestReadableBackup(const LocalSaveStore& local) {
    for (const LocalSaveStore::Entry& backup : local.Backups()) {
        try {
            const SaveRecordIntake::Admitted admitted = SaveRecordIntake::FromText(backup.text);
            GameData::SetDataToDataInstance(admitted.data);
            m_loadedText.clear(); // the current record is still the unreadable one
            Debug::LogWarning("The local save could not be read; backup " +
                              std::to_string(backup.number) + " of " + backup.time +
                              " was loaded instead.");
            Notify("Your save could not be read. The backup of " + backup.time + " was loaded.");
            return true;
        } catch (const std::exception&) {
            continue; // an older backup may still be readable
        }
    }
    return false;
}

// Ends with one of three states installed: the current record, a readable backup or a fresh game.
// Blank text goes straight to the backups, while text that cannot be read is first put aside.
void PlayService::LoadFromDisk() {
    LocalSaveStore local = Local();
    local.MoveKeysToShelf();
    const std::string text = local.CurrentText();
    if (SaveRecordText::IsBlank(text)) {
        // No record but backups: the store lost it (it was damaged and set aside).
        if (!LoadNewestReadableBackup(local)) {
            InstallFresh();
        }
        return;
    }
    try {
        const SaveRecordIntake::Admitted admitted = SaveRecordIntake::FromText(text);
        // A value out of range does not cost the player the save: the intake repairs it, and the
        // record counts as read.
        for (const auto& repair : admitted.repairs.All()) {
            Debug::LogWarning("The local save held a value out of range: " +
                              SaveRecordRepairs::Describe(repair));
        }
        GameData::SetDataToDataInstance(admitted.data);
        // Set only once the intake has accepted the text, because the next SaveToDisk vouches for
        // it to the store.
        m_loadedText = text;
        return;
    } catch (const std::exception& error) {
        // The text has to be kept before the game goes on, since the next save replaces the
        // current record and the original would be gone.
        const std::string kept = local.KeepUnreadable(text);
        const bool durable = local.Flush();
        Debug::LogWarning("The local save could not be read (" +
                          ForeignText::Escaped(error.what(), kShownMessageBytes) +
                          "); it was kept under \"" + kept + "\"" +
                          (durable ? "" : " (not yet written to disk)") + ".");
        if (LoadNewestReadableBackup(local)) {
            return;
        }
        Debug::LogWarning("No readable backup: the game starts fresh.");
        Notify(std::string(StartedFreshNotice));
    }
    InstallFresh();
}

std::string PlayService::StoredText() const {
    return Local().CurrentText();
}

// Returns an empty string on success, otherwise the message for the player. Checking comes before
// any change, and the running game is replaced only after the imported record has been flushed, so
// a failure on the way leaves the player in the same game.
std::string PlayService::ImportSaveText(const std::string& text) {
    const SaveTextCheck::Result checked = SaveTextCheck::Check(text);
    if (!checked.admitted) {
        Debug::LogWarning("The imported save text cannot be read (" +
                          ForeignText::Escaped(checked.detail, kShownMessageBytes) +
                          "); the game is unchanged.");
        return checked.problem;
    }
    // The game being played becomes the stored record first, so that the
    // backup below holds it as it is now, not as it was last saved.
    SaveToDisk(GameData::ToCloudData());
    // Without a stored copy of the current game there would be nothing to go back to, so the
    // import stops here.
    if (m_lastSaveFailed) {
        return std::string(ImportNotStored);
    }
    // Encodes the admitted data afresh instead of storing the text as given, so the record already
    // contains the repairs and has the form of an ordinary save.
    const std::string imported = SaveRecordText::Encode(checked.admitted->data, codeModuleName);
    LocalSaveStore local = Local();
    local.MarkReadable(m_loadedText);
    local.Store(imported, /*backUpPrevious=*/true);
    if (!local.Flush()) {
        // Put the game back as the stored record; the next save retries.
        local.Store(m_loadedText, /*backUpPrevious=*/false);
        static_cast<void>(local.Flush());
        Debug::LogWarning("The imported save could not be written to the settings store.");
        return std::string(ImportNotStored);
    }
    for (const auto& repair : checked.admitted->repairs.All()) {
        Debug::LogWarning("The imported save held a value out of range: " +
                          SaveRecordRepairs::Describe(repair));
    }
    GameData::SetDataToDataInstance(checked.admitted->data);
    m_loadedText = imported;
    // The backup for this session has just been made. With the flag down, the next changed save
    // would back up the imported record as well, and the replaced game would no longer be backup
    // 1.
    m_backedUpThisSession = true;
    Debug::Log("A save text was imported; the game it replaced is backup 1.");
    Notify(std::string(ImportedNotice));
    // Called last, when the stored record, the game state and m_loadedText already agree, so a
    // listener may save or read at once.
    if (onStateReplaced) {
        onStateReplaced();
    }
    return {};
}

ISettingsStore& PlayService::Store() const {
    return m_store != nullptr ? *m_store : PlayerPrefs::store();
}

// Changes only the state in memory; the store keeps what it holds until the next save.
void PlayService::InstallFresh() {
    GameData::SetDataToDataInstance(GameData(), std::string(GameData::NoNameYet));
}

// --- the client --------------------------------------------------------------

void PlayService::Awake() {
    if (client != nullptr) {
        client->Activate(/*savedGamesEnabled=*/true, /*debugLog=*/true);
    }
}

void PlayService::Update() {
    if (client != nullptr) {
        client->Poll();
    }
    // Runs after Poll, so a write queued by a callback in this frame can go out in the same frame
    // if its cover is done.
    if (m_pendingWrite && CoverReady()) {
        PendingWrite write = std::move(*m_pendingWrite);
        // Moving the value out leaves the optional filled, so without the reset the same write
        // would be sent again next frame. It comes before Commit so that a write queued during the
        // commit is not wiped.
        m_pendingWrite.reset();
        Commit(std::move(write));
    }
}

void PlayService::OnDestroy() {
    // No further Update will come to send a write that waits for its cover, so it goes out now,
    // even if that means blocking until the picture is encoded.
    FinishPendingSave();
}

void PlayService::FinishPendingSave() {
    if (!m_pendingWrite) {
        return;
    }
    PendingWrite write = std::move(*m_pendingWrite);
    m_pendingWrite.reset();
    Commit(std::move(write)); // waits for the cover
}

// --- sign-in -----------------------------------------------------------------

bool PlayService::Authenticated() const {
    return client != nullptr && client->IsAuthenticated();
}

std::string PlayService::SignedInPlayerName() const {
    return Authenticated() ? client->SignedInPlayerName() : std::string();
}

void PlayService::Authenticate() {
    if (Authenticated() || m_authenticating) {
        Debug::LogWarning("Ignoring repeated call to Authenticate().");
        return;
    }
    if (client == nullptr) {
        Debug::LogWarning("Sign-in to the game services failed: no game services on this device.");
        return;
    }
    client->SetDefaultLeaderboardForUI(leaderboardId);
    // Raised before the call, because a client that answers within it would clear the flag first,
    // and setting it afterwards would block later attempts.
    m_authenticating = true;
    client->Authenticate([this](bool success) {
        m_authenticating = false;
        GameData::dataInstance().gameInfo.shouldLogin = success;
        if (success) {
            Debug::Log("Login successful!");
            if (m_announceSignIn) {
                Notify(std::string(SignedInNotice));
            }
        } else {
            Debug::LogWarning("Sign-in to the game services failed.");
            Notify(std::string(SignInFailedNotice));
        }
        // Cleared on success and on failure, so a later sign-in the player did not ask for
        // succeeds without a notice.
        m_announceSignIn = false;
        if (onSignInChanged) {
            onSignInChanged();
        }
    });
}

void PlayService::AuthenticateAtPlayersRequest() {
    // The same conditions under which Authenticate goes ahead. If the flag were raised when no
    // request starts, it would stay up and announce some later sign-in.
    if (client != nullptr && !Authenticated() && !m_authenticating) {
        m_announceSignIn = true;
    }
    Authenticate();
}

void PlayService::SignOut() {
    if (client != nullptr) {
        client->SignOut();
        Notify(std::string(SignedOutNotice));
    }
    if (onSignInChanged) {
        onSignInChanged();
    }
}

// --- cloud save --------------------------------------------------------------

void PlayService::AutoSave() {
    // The local record is written first, so progress is kept whatever becomes of the cloud save.
    SaveToDisk(GameData::ToCloudData());
    SaveToCloud(m_slotName);
}

void PlayService::SaveProgress() {
    SaveToDisk(GameData::ToCloudData());
    AutoSave();
}

void PlayService::SaveToCloud(const std::optional<std::string>& filename) {
    if (!Authenticated()) {
        // No cloud write will follow, so there is no outcome left to announce.
        m_announceCloudSave = false;
        return; // the local save has been written already
    }
    Debug::Log("Saving progress to the cloud...");
    // Must be set before a slot is picked or opened: SavedGameSelected and SavedGameOpened read it
    // to decide between writing and reading.
    m_saving = true;
    // A known name skips the selection screen; without one the player picks a slot or creates a
    // new one.
    if (filename) {
        OpenSlot(*filename);
        return;
    }
    client->ShowSelectSavedGameUI("Save game progress", kPickerEntries, /*showCreateSaveUI=*/true,
                                  /*showDeleteSaveUI=*/true,
                                  [this](SelectUIStatus status, const SavedGameMetadata& game) {
                                      SavedGameSelected(status, game);
                                  });
}

void PlayService::LoadFromCloud() {
    Debug::Log("Loading game progress from the cloud.");
    m_saving = false;
    if (client != nullptr) {
        client->ShowSelectSavedGameUI("Select saved game to load", kPickerEntries,
                                      /*showCreateSaveUI=*/false,
                                      /*showDeleteSaveUI=*/false,
                                      [this](SelectUIStatus status, const SavedGameMetadata& game) {
                                          SavedGameSelected(status, game);
                                      });
    }
    // Signed out, the local record is loaded in place of a cloud slot; SavedGameSelected stays
    // silent about the authentication error so that the player gets one notice.
    if (!Authenticated()) {
        LoadFromDisk();
        Notify(std::string(LoadSignedOutNotice));
    }
}

// Uses client unchecked, so callers make sure of it first: SaveToCloud through Authenticated,
// SavedGameSelected with its own test.
void PlayService::OpenSlot(const std::string& name) {
    client->OpenWithAutomaticConflictResolution(
        name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [this](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            SavedGameOpened(status, game);
        });
}

void PlayService::SavedGameSelected(SelectUIStatus status, const SavedGameMetadata& game) {
    Debug::LogWarning("Select screen");
    if (status != SelectUIStatus::SavedGameSelected) {
        Debug::LogWarning("Error selecting save game: " + std::string(ToString(status)));
        if (!m_saving && (status == SelectUIStatus::AuthenticationError ||
                          status == SelectUIStatus::UserClosedUI)) {
            return; // the player closed it, or signed out the local save was loaded and said so
        }
        // A closed screen gets this far only while saving, as the load case has returned above. It
        // is the player's choice and not a client failure, so it has its own wording.
        const std::string reason = status == SelectUIStatus::UserClosedUI
                                       ? std::string(NoSlotChosen)
                                       : FailureReason(ToString(status));
        if (m_saving) {
            AnnounceCloudSaveFailed(reason);
        } else {
            AnnounceCloudLoadFailed(reason);
        }
        return;
    }
    std::string name = game.filename;
    Debug::Log("opening saved game:  " + game.ToString());
    // The selection screen offers to create a slot only when saving, and a new slot arrives
    // without a filename, so it is named after the current time.
    if (m_saving && name.empty()) {
        name = SavedGameName::ForNewSlot(DateTime::Now());
    }
    if (client != nullptr) {
        OpenSlot(name);
    }
}

// Saving and loading meet here with an open slot, and m_saving sends them apart again: to
// WriteOpenedSlot or to ReadBinaryData.
void PlayService::SavedGameOpened(SavedGameRequestStatus status, const SavedGameMetadata& game) {
    if (status != SavedGameRequestStatus::Success) {
        Debug::LogWarning("Error opening game: " + std::string(ToString(status)));
        const std::string reason = FailureReason(ToString(status));
        if (m_saving) {
            AnnounceCloudSaveFailed(reason);
        } else {
            AnnounceCloudLoadFailed(reason);
        }
        return;
    }
    if (m_saving) {
        WriteOpenedSlot(game);
        return;
    }
    // Loading a slot makes it the one AutoSave writes to from then on; saving leaves the name as
    // it is.
    m_slotName = game.filename;
    client->ReadBinaryData(game, [this](SavedGameRequestStatus read,
                                        const std::optional<std::vector<std::uint8_t>>& data) {
        SavedGameLoaded(read, data);
    });
}

void PlayService::WriteOpenedSlot(const SavedGameMetadata& game) {
    // The screen is captured for the first cloud write and the picture is reused for later ones,
    // so the cost of capture and encoding is paid once.
    if (!m_cover) {
        CaptureScreenshot();
    }
    Debug::Log("Saving to " + game.ToString());
    // The record is the state of this frame, whenever the commit goes out.
    const GameData savable = Savable(GameData::dataInstance());
    // Bytes and summary come from the same limited copy, so the slot's description matches what
    // loading it gives back.
    PendingWrite write{game, GameDataRecordWriter(codeModuleName).Write(savable),
                       SlotSummary(savable)};
    if (CoverReady()) {
        Commit(std::move(write));
    } else {
        m_pendingWrite = std::move(write); // a newer save replaces a waiting one
    }
}

void PlayService::Commit(PendingWrite write) {
    // Blocks if the cover is still being encoded. Update and WriteOpenedSlot call only when it is
    // ready; FinishPendingSave accepts the wait.
    const std::vector<std::uint8_t>& png = CoverPng();
    SavedGameMetadataUpdate::Builder builder;
    builder.WithUpdatedPlayedTime(TimeSpan())
        .WithUpdatedDescription("Saved Game at " + DateTime::Now().ToString());
    if (!png.empty()) {
        Debug::Log("Save image of len " + std::to_string(png.size()));
        builder.WithUpdatedPngCoverImage(png);
    } else {
        Debug::Log("No image avail");
    }
    builder.WithUpdatedSummary(std::move(write.summary));
    if (client == nullptr) {
        return;
    }
    // The answer may come after the component is gone (a save written as the game ends).
    const bool announce = std::exchange(m_announceCloudSave, false);
    client->CommitUpdate(
        write.game, builder.Build(), std::move(write.data),
        [self = std::weak_ptr<PlayService*>(m_self), announce](SavedGameRequestStatus status,
                                                               const SavedGameMetadata& written) {
            // Runs even when the component no longer exists, so it must stay free of member
            // access.
            ReportWritten(status, written);
            const auto service = self.lock();
            if (!announce || !service) {
                return;
            }
            // After a failure the flag is raised again just for the call, because
            // AnnounceCloudSaveFailed is silent without it and lowers it itself.
            if (status == SavedGameRequestStatus::Success) {
                (*service)->Notify(std::string(SavedToCloudNotice));
            } else {
                (*service)->m_announceCloudSave = true;
                (*service)->AnnounceCloudSaveFailed((*service)->FailureReason(ToString(status)));
            }
        });
}

void PlayService::SavedGameLoaded(SavedGameRequestStatus status,
                                  const std::optional<std::vector<std::uint8_t>>& data) {
    if (status != SavedGameRequestStatus::Success) {
        Debug::LogWarning("Error reading game: " + std::string(ToString(status)));
        AnnounceCloudLoadFailed(FailureReason(ToString(status)));
        return;
    }
    Debug::Log("SaveGameLoaded, success=" + std::string(ToString(status)));
    if (!data) {
        // Called for its log line; without data it returns false and changes nothing.
        ProcessCloudData(data);
        AnnounceCloudLoadFailed("slot empty");
    } else if (ProcessCloudData(data)) {
        Notify(std::string(LoadedFromCloudNotice));
    } else {
        AnnounceCloudLoadFailed("slot unreadable");
    }
}

void PlayService::SavedDataWritten(SavedGameRequestStatus status, const SavedGameMetadata& game) {
    ReportWritten(status, game);
}

void PlayService::ReportWritten(SavedGameRequestStatus status, const SavedGameMetadata& game) {
    // A failed write is worth a warning: the player believes the game saved.
    if (status != SavedGameRequestStatus::Success) {
        Debug::LogWarning("The cloud save to \"" + game.filename + "\" failed: " +
                          std::string(ToString(status)) + "; the local save stands.");
    }
}

// Returns true only when the game state was replaced. Missing, oversized or unreadable data leaves
// the running game and the local record as they were.
bool PlayService::ProcessCloudData(const std::optional<std::vector<std::uint8_t>>& data) {
    if (!data) {
        Debug::Log("No data saved to the cloud yet...");
        return false;
    }
    Debug::Log("Decoding cloud data from bytes.");
    // Tested before decoding, so no work is spent on a record beyond the limit; one of exactly the
    // limit is still read.
    if (data->size() > kMaxCloudRecordBytes) {
        Debug::LogWarning("The cloud save is larger than " + std::to_string(kMaxCloudRecordBytes) +
                          " bytes; it was not read and the game state is unchanged.");
        return false;
    }
    try {
        // The hardened reader, then the intake's limits and repairs.
        const SaveRecordIntake::Admitted admitted = SaveRecordIntake::FromBytes(*data);
        for (const auto& repair : admitted.repairs.All()) {
            Debug::LogWarning("The cloud save held a value out of range: " +
                              SaveRecordRepairs::Describe(repair));
        }
        GameData::SetDataToDataInstance(admitted.data);
    } catch (const std::exception& error) {
        Debug::LogWarning("The cloud save could not be read (" + std::string(error.what()) +
                          "); the game state is unchanged.");
        return false;
    }
    // The next start begins from the loaded game, not the replaced one.
    SaveToDisk(GameData::ToCloudData());
    if (onStateReplaced) {
        onStateReplaced();
    }
    return true;
}

void PlayService::CaptureScreenshot() {
    if (m_coverJob.valid()) {
        m_coverJob.wait(); // it reads the picture replaced below
    }
    std::optional<Texture2D> screen = Screen::Capture();
    // With no picture m_cover stays empty: this save goes out without a cover, and the next one
    // tries the capture again.
    if (!screen) {
        return;
    }
    Texture2D image = std::move(*screen);
    if (image.width() != Screen::width() || image.height() != Screen::height()) {
        // The picture the screen gave is copied into one of the screen's size.
        Texture2D sized(Screen::width(), Screen::height());
        // Only the area both share is copied. For a screen of 800x600 and a picture of 1024x500
        // that is 800x500; reading or writing further would leave one of the two images.
        const int width = std::min(sized.width(), image.width());
        const int height = std::min(sized.height(), image.height());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                sized.SetPixel(x, y, image.GetPixel(x, y));
            }
        }
        image = std::move(sized);
    }
    // The encoder below works through a pointer into m_cover, possibly on another thread, so
    // m_cover must be filled first and may not be replaced until the job has finished.
    m_cover = std::move(image);
    // The picture never changes after this, so its PNG is made once too,
    // off the frame: encoding takes tens of milliseconds.
    const auto makeCover = [cover = &*m_cover] {
        // A compressed PNG holds the whole screen in a few tens of kilobytes;
        // stored blocks (a build without zlib) would take megabytes.
        return Texture2D::CompressesPng() ? cover->EncodeToPNG()
                                          : ScaledCover(*cover, kCoverWidth).EncodeToPNG();
    };
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    try {
        m_coverJob = std::async(std::launch::async, makeCover);
    } catch (const std::system_error&) {
        m_coverPng = makeCover(); // no thread to spare: made here, at the frame's cost
    }
#else
    m_coverPng = makeCover(); // a build without threads makes it here, at the frame's cost
#endif
    Debug::Log("Captured screen: Texture2D " + std::to_string(m_cover->width()) + "x" +
               std::to_string(m_cover->height()));
}

bool PlayService::CoverReady() const {
    // No job also counts as ready: the PNG was made on the spot, was collected already, or there
    // is no picture. Waiting zero seconds only asks for the state and does not hold up the frame.
    return !m_coverJob.valid() ||
           m_coverJob.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::vector<std::uint8_t>& PlayService::CoverPng() {
    if (m_coverJob.valid()) {
        // A future hands over its result once and is invalid afterwards, so the bytes are moved
        // into m_coverPng, which serves later commits.
        m_coverPng = m_coverJob.get();
    }
    return m_coverPng;
}

// --- achievements --------------------------------------------------------------

void PlayService::UnlockAchievement(const std::string& id) {
    if (client != nullptr) {
        // Progress is a percentage, so 100.0 unlocks the achievement in one step. Nothing is
        // remembered here: a repeated call reports again.
        client->ReportProgress(id, 100.0, {}); // the result is ignored
    }
}

void PlayService::ShowAchievementsUI() {
    if (!Authenticated()) {
        Notify(std::string(AchievementsSignedOutNotice));
    }
    if (client != nullptr) {
        client->ShowAchievementsUI();
    }
}

} // namespace tessivane
