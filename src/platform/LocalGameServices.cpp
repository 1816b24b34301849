/*
 * Plays the part of an online game-services platform on one machine: sign-in is a timer, saved
 * games live in a folder and achievements in a ledger. Requests do their checks at once and queue
 * the answer through Later; Poll settles a due sign-in, turns finished background writes into
 * answers and then runs the queue. A saved game has to be opened first, which files it in m_open
 * under its name; reads and commits look it up there and fail without it. SignOut empties m_open,
 * so slots must be opened again after it.
 */
#include "platform/LocalGameServices.hpp"

#include "base/DateTime.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/Debug.hpp"
#include "engine/Time.hpp"
#include "platform/SavedGameFileError.hpp"

#include <nlohmann/json.hpp>
#include <utility>

namespace tessivane {

namespace {

constexpr double kFullProgress = 100.0;

// Why a write failed, in a player's words, from the error the disk gave.
std::string WriteFailureInWords(const std::string& error) {
    // The match is on the English text of the error: "No space left on device" becomes "disk
    // full", and a wording not listed here ends as "write failed".
    const auto says = [&error](const char* text) { return error.find(text) != std::string::npos; };
    if (says("No space left") || says("File too large") || says("Disk quota")) {
        return "disk full";
    }
    if (says("Permission denied") || says("Read-only")) {
        return "cloud read-only";
    }
    return "write failed";
}

} // namespace

std::string LocalGameServices::FolderFailureInWords() const {
    // With an error code passed in, these file system calls do not throw; a path that cannot be
    // examined counts as missing.
    std::error_code code;
    if (!std::filesystem::exists(m_folder.folder(), code)) {
        return "no cloud folder";
    }
    if (!std::filesystem::is_directory(m_folder.folder(), code)) {
        return "cloud not a folder";
    }
    return "cloud folder unusable";
}

// The parameter is moved from at once, so the members after it read m_config, which has to be
// declared ahead of them.
LocalGameServices::LocalGameServices(LocalGameServicesConfig config)
    : m_config(std::move(config)),
      m_folder(m_config.savedGamesFolder, m_config.maxSavedGameBytes,
               m_config.savedGamesFolderGiven ? SavedGameFolder::WhenMissing::Fail
                                              : SavedGameFolder::WhenMissing::Create),
      m_ledger(m_config.achievementsFile, m_config.achievements),
      m_writer(std::make_unique<BackgroundWriter>()) {}

LocalGameServices::~LocalGameServices() {
    // The writes handed in are finished, and a failed one still reported:
    // the save made as the game ends is as much the player's as any other.
    m_writer->WaitIdle();
    // The report is the warning in the log: answers queued here are dropped with the object, as no
    // Poll follows.
    DeliverFinishedWrites();
}

void LocalGameServices::Activate(bool savedGamesEnabled, bool debugLog) {
    m_active = savedGamesEnabled;
    m_debugLog = debugLog;
    if (m_debugLog) {
        Debug::Log("Game services: local profile \"" + m_config.playerName + "\", saved games in " +
                   m_folder.folder().string() + ".");
    }
}

// Keeps an answer for Poll, so that no callback runs inside the request that caused it. The
// request's arguments are gone by then, so an answer must own what it captures.
void LocalGameServices::Later(std::function<void()> answer) {
    m_answers.push_back(std::move(answer));
}

// --- sign-in -------------------------------------------------------------------

void LocalGameServices::Authenticate(SignInCallback callback) {
    // Nothing changes until Poll sees the due time pass: asked at 10.0 with a delay of 1.5, the
    // sign-in is settled by the first Poll from 11.5 on. Asking again before that restarts the
    // delay and replaces the callback.
    m_signInCallback = std::move(callback);
    m_signInDue = Time::timeAsDouble() + m_config.signInDelaySeconds;
}

void LocalGameServices::SignOut() {
    m_signedIn = false;
    m_picker.reset();
    m_achievementsOpen = false;
    // Metadata a caller still holds keeps isOpen true; it is the missing entry here that makes a
    // read or commit with it answer BadInputError after the next sign-in.
    m_open.clear();
}

void LocalGameServices::SetDefaultLeaderboardForUI(const std::string& leaderboardId) {
    m_leaderboard = leaderboardId;
    WriteProfile();
}

void LocalGameServices::WriteProfile() {
    // Without a profile file the leaderboard id is kept in memory only.
    if (m_config.profileFile.empty()) {
        return;
    }
    const nlohmann::json profile = {{"format", "tessivane-profile"},
                                    {"player", m_config.playerName},
                                    {"defaultLeaderboard", m_leaderboard}};
    if (const auto error = AtomicFile::Write(m_config.profileFile, profile.dump(2) + "\n")) {
        Debug::LogWarning("Game services: the profile could not be written (" + *error + ").");
    }
}

// --- saved games ---------------------------------------------------------------

bool LocalGameServices::FolderUsable(std::string& error) const {
    // Tested before Ensure, so that the folder is left alone while saved games are off.
    if (!m_active) {
        error = "saved games are not enabled";
        return false;
    }
    return m_folder.Ensure(error);
}

void LocalGameServices::ShowSelectSavedGameUI(const std::string& title, std::uint32_t maxDisplayed,
                                              bool showCreateSaveUI, bool showDeleteSaveUI,
                                              SelectCallback callback) {
    std::string error;
    // A failure here returns before the picker is touched: one that is already open stays open
    // with its own callback.
    if (m_signedIn && !FolderUsable(error)) {
        m_lastFailure = FolderFailureInWords();
        Debug::LogWarning("Game services: the saved games cannot be listed (" + error + ").");
        Later([callback] { callback(SelectUIStatus::InternalError, SavedGameMetadata{}); });
        return;
    }
    // The test is on the callback, not on m_picker, because SignOut drops the picker but leaves
    // its callback; the next request then answers it here.
    if (m_pickerCallback) {
        // A new request replaces one still open; the old one ends as closed.
        Later([old = std::move(m_pickerCallback)] {
            old(SelectUIStatus::UserClosedUI, SavedGameMetadata{});
        });
    }
    // Signed out, the picker shows that sign-in is needed, and lists nothing.
    std::vector<SavedGameFolder::UnreadableSlot> unreadable;
    // List fills unreadable while the picker is being built, so the loop over it has to come
    // afterwards.
    SavedGamePicker picker{title,
                           m_signedIn ? m_folder.List(&unreadable)
                                      : std::vector<SavedGameMetadata>{},
                           {},
                           showCreateSaveUI && m_signedIn,
                           showDeleteSaveUI && m_signedIn,
                           !m_signedIn};
    // Shown as unreadable, never hidden: the player may know what became of it.
    for (SavedGameFolder::UnreadableSlot& slot : unreadable) {
        Debug::LogWarning("Game services: the saved game \"" + slot.name +
                          "\" is listed as unreadable: " + slot.why);
        picker.unreadable.push_back(std::move(slot.name));
    }
    // The limit cuts readable entries only: with 7 readable slots, 2 unreadable ones and a limit
    // of 5, the picker holds the first 5 entries and both unreadable names.
    if (picker.entries.size() > maxDisplayed) {
        picker.entries.resize(maxDisplayed);
    }
    m_picker = std::move(picker);
    m_pickerCallback = std::move(callback);
}

void LocalGameServices::PickSlot(std::size_t entry) {
    if (!m_picker || entry >= m_picker->entries.size()) {
        return;
    }
    // A copy, because the reset on the next line destroys the entries.
    const SavedGameMetadata chosen = m_picker->entries[entry];
    m_picker.reset();
    // The exchange leaves m_pickerCallback empty, so the next ShowSelectSavedGameUI does not
    // answer this request a second time.
    Later([callback = std::exchange(m_pickerCallback, {}), chosen] {
        callback(SelectUIStatus::SavedGameSelected, chosen);
    });
}

void LocalGameServices::PickNew() {
    if (!m_picker || !m_picker->offersCreate) {
        return;
    }
    m_picker.reset();
    // The status is the same as for a picked slot; only the default metadata tells the caller that
    // a new save was chosen.
    Later([callback = std::exchange(m_pickerCallback, {})] {
        callback(SelectUIStatus::SavedGameSelected, SavedGameMetadata{});
    });
}

void LocalGameServices::DeleteSlot(std::size_t entry) {
    if (!m_picker || !m_picker->offersDelete || entry >= m_picker->entries.size()) {
        return;
    }
    std::string error;
    // The folder comes first: if the delete fails, the entry stays listed.
    if (!m_folder.Delete(m_picker->entries[entry].filename, error)) {
        Debug::LogWarning("Game services: the saved game could not be deleted (" + error + ").");
        return;
    }
    // The picker stays open and later entries move down by one: with entry 1 of three deleted, the
    // former entry 2 is now entry 1, so an index taken before is out of date.
    m_picker->entries.erase(m_picker->entries.begin() + static_cast<std::ptrdiff_t>(entry));
}

void LocalGameServices::ClosePicker() {
    if (!m_picker) {
        return;
    }
    // Read before the reset below destroys the picker.
    const SelectUIStatus status =
        m_picker->signedOut ? SelectUIStatus::AuthenticationError : SelectUIStatus::UserClosedUI;
    if (m_picker->signedOut) {
        m_lastFailure = "not signed in";
    }
    m_picker.reset();
    Later([callback = std::exchange(m_pickerCallback, {}), status] {
        callback(status, SavedGameMetadata{});
    });
}

void LocalGameServices::OpenWithAutomaticConflictResolution(const std::string& filename,
                                                            DataSource /*source*/,
                                                            ConflictResolutionStrategy strategy,
                                                            OpenCallback callback) {
    auto answer = [this, callback](SavedGameRequestStatus status, SavedGameMetadata metadata) {
        Later([callback, status, metadata = std::move(metadata)] { callback(status, metadata); });
    };
    if (!m_signedIn) {
        m_lastFailure = "not signed in";
        return answer(SavedGameRequestStatus::AuthenticationError, {});
    }
    // CommitUpdate builds a path from this name, so it is checked before the slot can enter
    // m_open.
    if (!SavedGameFolder::IsValidSlotName(filename)) {
        m_lastFailure = "bad slot name";
        Debug::LogWarning("Game services: refused the saved-game name \"" + filename + "\".");
        return answer(SavedGameRequestStatus::BadInputError, {});
    }
    std::string error;
    if (!FolderUsable(error)) {
        m_lastFailure = FolderFailureInWords();
        Debug::LogWarning("Game services: the saved games cannot be opened (" + error + ").");
        return answer(SavedGameRequestStatus::InternalError, {});
    }
    OpenSlot slot;
    slot.version = m_folder.Resolve(filename, strategy);
    if (slot.version) {
        try {
            // Reading now proves that the version is readable and fetches its metadata and cover.
            // The record itself is dropped again, so an open slot does not hold it in memory;
            // ReadBinaryData reads it when asked.
            slot.stored = m_folder.Read(*slot.version);
            slot.stored.data.reset();
        } catch (const SavedGameFileError& failure) {
            m_lastFailure = "slot unreadable";
            Debug::LogWarning(std::string("Game services: ") + failure.what());
            return answer(SavedGameRequestStatus::BadInputError, {});
        }
    } else if (!m_folder.VersionsOf(filename).empty()) {
        // Only unreadable versions: refuse, so that no save overwrites them.
        m_lastFailure = "slot unreadable";
        Debug::LogWarning("Game services: no version of the saved game \"" + filename +
                          "\" can be read; it is left as it is.");
        return answer(SavedGameRequestStatus::BadInputError, {});
    }
    // Set after the read, which replaces the whole of stored. A new slot, with no version on disk,
    // gets its name here too.
    slot.stored.metadata.filename = filename;
    slot.stored.metadata.isOpen = true;
    // Copied for the answer before the slot is moved into m_open.
    SavedGameMetadata metadata = slot.stored.metadata;
    m_open.insert_or_assign(filename, std::move(slot));
    answer(SavedGameRequestStatus::Success, std::move(metadata));
}

void LocalGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    auto answer = [this, callback](SavedGameRequestStatus status,
                                   std::optional<std::vector<std::uint8_t>> bytes) {
        Later([callback, status, bytes = std::move(bytes)] { callback(status, bytes); });
    };
    const auto open = m_open.find(game.filename);
    if (!m_signedIn) {
        return answer(SavedGameRequestStatus::AuthenticationError, std::nullopt);
    }
    if (!game.isOpen || open == m_open.end()) {
        return answer(SavedGameRequestStatus::BadInputError, std::nullopt);
    }
    // A slot that was never saved is no error: the answer is Success with no bytes, which the
    // caller must tell apart from a record.
    if (!open->second.version) {
        return answer(SavedGameRequestStatus::Success, std::nullopt);
    }
    try {
        answer(SavedGameRequestStatus::Success, m_folder.Read(*open->second.version).data);
    } catch (const SavedGameFileError& failure) {
        m_lastFailure = "slot unreadable";
        Debug::LogWarning(std::string("Game services: ") + failure.what());
        answer(SavedGameRequestStatus::BadInputError, std::nullopt);
    }
}

void LocalGameServices::CommitUpdate(const SavedGameMetadata& game, SavedGameMetadataUpdate update,
                                     std::vector<std::uint8_t> data, CommitCallback callback) {
    // Only names that passed IsValidSlotName become keys of m_open, so finding the name here also
    // clears it for use in the path below.
    const auto open = m_open.find(game.filename);
    if (!m_signedIn || !game.isOpen || open == m_open.end()) {
        const auto status = m_signedIn ? SavedGameRequestStatus::BadInputError
                                       : SavedGameRequestStatus::AuthenticationError;
        Later([callback, status] { callback(status, SavedGameMetadata{}); });
        return;
    }
    // Starting from the stored content keeps what the update leaves out: an update with only a
    // description retains the cover and the played time. The record is replaced whole.
    SavedGameContent content = open->second.stored;
    if (update.description) {
        content.metadata.description = std::move(*update.description);
    }
    if (update.playedTime) {
        content.metadata.totalTimePlayed = *update.playedTime;
    }
    if (update.pngCoverImage) {
        content.pngCover = std::move(*update.pngCoverImage);
    }
    if (update.summary) {
        content.metadata.summary = std::move(*update.summary);
    }
    content.metadata.lastModifiedTimestamp = DateTime::Now();
    content.metadata.hasCoverImage = !content.pngCover.empty();
    content.data = std::move(data);

    // The written slot is the open one from now on, without the superseded versions.
    SavedGameContent kept{content.metadata, content.pngCover, std::nullopt};
    open->second.version =
        m_folder.folder() / (game.filename + std::string(SavedGameFolder::kExtension));
    open->second.stored = kept;

    // The job runs in the background, so it takes its own folder, name and content and does not
    // touch this object.
    const SavedGameFolder folder = m_folder;
    const std::uint64_t job =
        m_writer->Submit([folder, name = game.filename, content = std::move(content)](
                             std::string& error) { return folder.Write(name, content, error); });
    // Results are collected later through Poll or the destructor, so the entry is in place before
    // its job number is looked up, however fast the write was.
    m_commits.emplace(job, PendingCommit{kept.metadata, std::move(callback)});
}

void LocalGameServices::DeliverFinishedWrites() {
    for (const BackgroundWriter::Result& result : m_writer->TakeFinished()) {
        const auto pending = m_commits.find(result.job);
        if (pending == m_commits.end()) {
            continue;
        }
        if (!result.ok) {
            m_lastFailure = WriteFailureInWords(result.error);
            Debug::LogWarning("Game services: the saved game \"" +
                              pending->second.metadata.filename + "\" could not be written (" +
                              result.error + ").");
        }
        const auto status =
            result.ok ? SavedGameRequestStatus::Success : SavedGameRequestStatus::InternalError;
        // Queued before the erase, which destroys the pending entry. A failed write also answers
        // with the metadata it tried to save.
        Later([callback = std::move(pending->second.callback), status,
               metadata = pending->second.metadata] { callback(status, metadata); });
        m_commits.erase(pending);
    }
}

void LocalGameServices::FinishWrites() {
    // Blocks until the writer is idle, so the Poll that follows can answer those commits within
    // this call, along with whatever else is due. A save committed by one of these callbacks is
    // not waited for.
    m_writer->WaitIdle();
    Poll();
}

// --- achievements --------------------------------------------------------------

void LocalGameServices::ReportProgress(const std::string& achievementId, double progress,
                                       ReportCallback callback) {
    bool success = false;
    // Partial progress is not kept: 100.0 goes to the ledger, while 99.5 answers false without a
    // warning, as does a report made signed out.
    if (m_signedIn && progress >= kFullProgress) {
        std::string error;
        success = m_ledger.Unlock(achievementId, DateTime::Now(), error);
        if (!success) {
            Debug::LogWarning("Game services: the achievement could not be reported (" + error +
                              ").");
        }
    }
    Later([callback = std::move(callback), success] {
        // The callback may be empty here and in Authenticate; the saved-game requests call theirs
        // without this test, so they need one that is set.
        if (callback) {
            callback(success);
        }
    });
}

void LocalGameServices::ShowAchievementsUI() {
    if (!m_signedIn) {
        Debug::LogWarning("Game services: the achievements screen needs a signed-in player.");
        return;
    }
    m_achievementsOpen = true;
}

// --- the answers ---------------------------------------------------------------

void LocalGameServices::Poll() {
    // Sign-in and finished writes are settled before the queue is taken, so their answers go out
    // in this same Poll. Clearing the due time makes each sign-in answer once.
    if (m_signInDue && Time::timeAsDouble() >= *m_signInDue) {
        m_signInDue.reset();
        m_signedIn = !m_config.signInFails;
        Later([callback = std::exchange(m_signInCallback, {}), success = m_signedIn] {
            if (callback) {
                callback(success);
            }
        });
    }
    DeliverFinishedWrites();
    // Answers queued by the answers themselves wait for the next Poll.
    std::deque<std::function<void()>> due;
    // Without the swap, a request made by an answer would push into the deque being walked and
    // invalidate the loop's iterators.
    due.swap(m_answers);
    for (auto& answer : due) {
        answer();
    }
}

} // namespace tessivane
