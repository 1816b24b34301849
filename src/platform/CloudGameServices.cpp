/*
 * Keeps saves and achievements on a server while the game plays on. CommitUpdate puts a save in
 * the outbox and answers without waiting for the server; one worker thread sends the waiting
 * writes and runs queued requests, and what the game must hear comes back as an answer that Poll
 * runs on its caller's thread. m_lock guards what both threads touch, such as jobs, answers,
 * writes and slot versions. A write names the version it builds on; if the server holds a newer
 * one, it is parked with a conflict until KeepDeviceVersion or KeepCloudVersion releases it.
 * Without calls of Poll no callback runs.
 */
#include "platform/CloudGameServices.hpp"

#include "base/Base64.hpp"
#include "base/DateTime.hpp"
#include "engine/Debug.hpp"
#include "platform/SavedGameFolder.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

namespace tessivane {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr double kFullProgress = 100.0;
constexpr std::chrono::seconds kFlushAtEnd{3};
constexpr int kUnauthorised = 401;
constexpr int kNotFound = 404;
constexpr int kConflict = 409;
constexpr int kTooManyRequests = 429;
constexpr int kServerErrors = 500;

// Gives 32 hex digits, 128 bits in all, four from each draw. A write keeps its id through repeated
// tries; a new save of the slot or a choice in a conflict gives it another.
std::string NewWriteId() {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (int i = 0; i < 32; ++i) {
        id += kDigits[device() & 0xfU];
    }
    return id;
}

// A slot name as a path segment: everything but letters, digits, - and _ escaped.
std::string PathSegment(const std::string& name) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : name) {
        // isalnum is undefined for negative values, which a plain char can have in a name with
        // non-ASCII bytes. The unsigned byte also splits cleanly into two digits: a space, 0x20,
        // becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '_') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kDigits[byte >> 4U];
            escaped += kDigits[byte & 0xfU];
        }
    }
    return escaped;
}

std::string SlotPath(const std::string& name) {
    return "/v1/slots/" + PathSegment(name);
}

// "<slot>-<kind>-<version>", the slot's part shortened to keep a valid name.
std::string SideSlotName(const std::string& slot, const std::string& kind, std::int64_t version) {
    const std::string suffix = "-" + kind + "-" + std::to_string(version);
    // For slot "main", kind "backup" and version 7 the suffix is "-backup-7", nine bytes, so at
    // most kMaxNameBytes - 9 bytes of the slot's name stay in front. The version is never cut,
    // which keeps names for different versions apart.
    return slot.substr(0, SavedGameFolder::kMaxNameBytes - suffix.size()) + suffix;
}

json Parsed(const CloudReply& reply) {
    // With exceptions off, a broken body parses to a discarded value, which is no object. Callers
    // then get an empty object, on which value() returns its default; on anything but an object it
    // would throw.
    json body = json::parse(reply.body, nullptr, false);
    return body.is_object() ? body : json::object();
}

std::string ServerMessage(const CloudReply& reply) {
    const json body = Parsed(reply);
    // A reply with status 403 and no message of its own reads "status 403".
    return body.value("message", "status " + std::to_string(reply.status));
}

// Failures that may pass: no answer, 429, and everything from 500 up. Sent keeps the write for
// another try after one of these, and Authenticate lets the player in offline.
bool Unreachable(const CloudReply& reply) {
    return !reply.reached || reply.status >= kServerErrors || reply.status == kTooManyRequests;
}

// The handle that ReadBinaryData and CommitUpdate ask for: both turn away metadata whose isOpen is
// false. The other fields keep their defaults.
SavedGameMetadata Opened(const std::string& name) {
    SavedGameMetadata metadata;
    metadata.filename = name;
    metadata.isOpen = true;
    return metadata;
}

} // namespace

CloudGameServices::CloudGameServices(CloudGameServicesConfig config)
    : m_config(std::move(config)), m_outbox(m_config.outboxFolder),
      m_ledger(m_config.achievementsFile, m_config.achievements),
      m_session(CloudSession::Load(m_config.sessionFile)) {
    if (m_session && m_session->url != m_config.url) {
        Debug::LogWarning("Cloud: this device is signed in to " + m_session->url + ", not " +
                          m_config.url + "; sign in to that server first.");
        // Forgets the session in memory, so that its token does not go to a different server.
        // NextSendable yields nothing without a session, so the writes loaded below stay in the
        // outbox.
        m_session.reset();
    }
    m_writes = m_outbox.Load();
    m_versions = m_outbox.LoadVersions();
    for (const CloudWrite& write : m_writes) {
        // New ids start above the highest one loaded, because Sent and the outbox find a write by
        // its id: after ids 3 and 8 the next is at least 9.
        m_nextId = std::max(m_nextId, write.id + 1);
        // A conflict left open in the last run was kept with its write, so the first Poll shows it
        // again.
        m_conflictChanged = m_conflictChanged || write.conflict.has_value();
    }
    // Started last, since the loop reads the writes, the versions and the session at once.
    m_worker = std::thread([this] { WorkerLoop(); });
}

CloudGameServices::~CloudGameServices() {
    {
        // The save made as the game ends gets a moment to reach the server;
        // what does not stays in the outbox for the next start.
        std::unique_lock lock(m_lock);
        m_wake.notify_all();
        // Ends early when nothing can be sent now. After a failed try m_nextAttempt lies ahead,
        // NextSendable is empty, and an unreachable server need not cost the full three seconds.
        m_settled.wait_for(lock, kFlushAtEnd, [this] {
            return m_jobs.empty() && !m_sending && !NextSendable(Clock::now());
        });
        m_stopping = true;
    }
    m_wake.notify_all();
    // A request already under way is waited for, even beyond the time above. Jobs still queued are
    // not run, because the loop checks m_stopping before it takes one.
    m_worker.join();
}

void CloudGameServices::Activate(bool /*savedGamesEnabled*/, bool debugLog) {
    if (debugLog) {
        Debug::Log("Game services: cloud saves on " + m_config.url +
                   (m_session ? " as \"" + m_session->account + "\"" : " (not signed in)") + ", " +
                   std::to_string(waitingWrites()) + " waiting to be sent.");
    }
}

// --- threads -----------------------------------------------------------------------

void CloudGameServices::Later(std::function<void()> answer) {
    // Takes m_lock, so code that already holds it must append to m_answers itself, as Sent and
    // KeepVersions do.
    const std::scoped_lock lock(m_lock);
    m_answers.push_back(std::move(answer));
}

// Jobs run one at a time in the order they were queued, and ahead of waiting writes. A job runs
// without m_lock and must take it for shared state.
void CloudGameServices::OnWorker(Job job) {
    {
        const std::scoped_lock lock(m_lock);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

CloudReply CloudGameServices::Send(const std::string& method, const std::string& path,
                                   const std::string& body) {
    // Blocks until the transport returns, so it belongs on the worker and outside m_lock;
    // otherwise a slow server would hold up the game's thread. Without a session the token is
    // empty.
    return m_config.transport->Send(method, path, m_session ? m_session->token : std::string(),
                                    body);
}

// Needs m_lock held. Returns a copy, so the worker can send it unlocked while CommitUpdate changes
// the entry itself.
std::optional<CloudWrite> CloudGameServices::NextSendable(Clock::time_point now) const {
    if (!m_session || m_sessionEnded || now < m_nextAttempt) {
        return std::nullopt;
    }
    for (const CloudWrite& write : m_writes) {
        // A write in conflict waits for the player; passing over it lets the saves of other slots
        // go on.
        if (!write.conflict) {
            return write;
        }
    }
    return std::nullopt;
}

void CloudGameServices::WorkerLoop() {
    std::unique_lock lock(m_lock);
    while (!m_stopping) {
        if (!m_jobs.empty()) {
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
            continue;
        }
        if (std::optional<CloudWrite> write = NextSendable(Clock::now())) {
            // Marks the write as under way while the lock is released; without it, FinishWrites
            // and the destructor could take the queue for settled in the middle of a request.
            m_sending = write->id;
            lock.unlock();
            SendWrite(*write);
            lock.lock();
            m_sending.reset();
            continue;
        }
        // Reached only with no job queued and nothing sendable, which is what FinishWrites and the
        // destructor wait for.
        m_settled.notify_all();
        const bool waiting = std::any_of(m_writes.begin(), m_writes.end(),
                                         [](const CloudWrite& w) { return !w.conflict; });
        // An unparked write with a live session was held back only by m_nextAttempt, so the sleep
        // ends then. In the other cases time alone changes nothing, and the worker sleeps until it
        // is woken. After waking, the loop checks everything anew, so a needless wake does no
        // harm.
        if (waiting && m_session && !m_sessionEnded) {
            m_wake.wait_until(lock, m_nextAttempt);
        } else {
            m_wake.wait(lock);
        }
    }
}

void CloudGameServices::SendWrite(const CloudWrite& write) {
    std::int64_t base = 0;
    {
        const std::scoped_lock lock(m_lock);
        const auto known = m_versions.find(write.slot);
        // Base 0 stands for a slot whose version this device does not know, such as a new one. It
        // is looked up just before sending, so it includes the version stored by the write before.
        base = known == m_versions.end() ? 0 : known->second;
    }
    json body = {{"baseVersion", base},
                 {"writeId", write.writeId},
                 {"description", write.description},
                 {"playedTimeTicks", write.playedTimeTicks},
                 {"record", Base64::Encode(write.record)}};
    if (!write.cover.empty()) {
        body["cover"] = Base64::Encode(write.cover);
    }
    if (write.backupPreviousAs) {
        body["backupPreviousAs"] = *write.backupPreviousAs;
    }
    const CloudReply reply = Send("PUT", SlotPath(write.slot), body.dump());
    const std::scoped_lock lock(m_lock);
    Sent(write, reply);
}

// Needs m_lock held. Decides what becomes of a write by its reply: try again later, done, in
// conflict, session over, or refused. The entry is looked up by id because `sent` is a copy and
// the entry may have been given newer content meanwhile.
void CloudGameServices::Sent(const CloudWrite& sent, const CloudReply& reply) {
    const auto current = std::find_if(m_writes.begin(), m_writes.end(),
                                      [&sent](const CloudWrite& w) { return w.id == sent.id; });
    if (current == m_writes.end()) {
        return;
    }
    if (Unreachable(reply)) {
        // The write stays as it is, in memory and in the outbox. The pause applies to all writes,
        // as they share one server.
        m_nextAttempt = Clock::now() + m_config.retryEvery;
        return;
    }
    const json body = Parsed(reply);
    if (reply.status == 200) {
        const std::optional<CloudSlotInfo> stored =
            CloudSlotInfo::FromJson(body.value("slot", json::object()));
        if (stored) {
            // The stored version is the base of the next save. If a write based on 4 is stored as
            // 5, the next must name 5, or the server would take it for stale.
            m_versions[sent.slot] = stored->version;
            KeepVersions();
            m_answers.emplace_back([slot = sent.slot, version = stored->version] {
                Debug::Log("Cloud: \"" + slot + "\" stored as version " + std::to_string(version) +
                           ".");
            });
        }
        // CommitUpdate may have replaced the content during the request. If generation 1 was sent
        // and the entry is now at 2, it stays and goes out next; removing it would lose the newer
        // save.
        if (current->generation == sent.generation) {
            m_outbox.Remove(sent.id);
            m_writes.erase(current);
        } else {
            current->backupPreviousAs.reset(); // done with the write that asked for it
        }
        return;
    }
    // Only this kind of 409 opens a conflict; a 409 with another error falls through to the
    // refusal at the end.
    if (reply.status == kConflict && body.value("error", "") == "stale-version") {
        current->conflict = CloudSlotInfo::FromJson(body.value("current", json::object()));
        if (!current->conflict || current->conflict->version == 0) {
            // The slot was deleted elsewhere: nothing newer to lose, so it is made anew.
            current->conflict.reset();
            m_versions[sent.slot] = 0;
            KeepVersions();
            return;
        }
        // Kept with its conflict, so that the choice is still open after a restart.
        static_cast<void>(m_outbox.Keep(*current));
        m_conflictChanged = true;
        return;
    }
    if (reply.status == kUnauthorised) {
        // Stops NextSendable for all writes, since each would get the same reply. m_signedIn
        // belongs to the game's thread and is therefore changed in the answer, not here.
        m_sessionEnded = true;
        m_answers.emplace_back([this] {
            m_signedIn = false;
            Debug::LogWarning("Cloud: the session has ended; sign in again (tessivane cloud "
                              "sign-in). The saves wait in the outbox.");
        });
        return;
    }
    // Refused for good: kept aside, never dropped.
    m_outbox.Refuse(sent.id);
    // The answer runs after the entry is erased, so it carries its own copies of the slot, the
    // reason and the folder.
    m_answers.emplace_back(
        [slot = sent.slot, why = ServerMessage(reply), folder = m_outbox.folder()] {
            Debug::LogWarning("Cloud: the server refused the save to \"" + slot + "\" (" + why +
                              "); it is kept in " + (folder / "refused").string() + ".");
        });
    m_writes.erase(current);
}

// --- the outbox --------------------------------------------------------------------

CloudWrite* CloudGameServices::WaitingFor(const std::string& slot) {
    const auto found = std::find_if(m_writes.begin(), m_writes.end(),
                                    [&slot](const CloudWrite& w) { return w.slot == slot; });
    return found == m_writes.end() ? nullptr : &*found;
}

// Needs m_lock held, both for m_versions and because the warning is appended to m_answers
// directly. If the file cannot be written, the versions in memory still serve this run.
void CloudGameServices::KeepVersions() {
    if (const auto error = m_outbox.KeepVersions(m_versions)) {
        m_answers.emplace_back([why = *error] {
            Debug::LogWarning("Cloud: the slot versions could not be written (" + why + ").");
        });
    }
}

std::size_t CloudGameServices::waitingWrites() const {
    const std::scoped_lock lock(m_lock);
    return m_writes.size();
}

void CloudGameServices::FinishWrites(std::chrono::milliseconds atMost) {
    {
        std::unique_lock lock(m_lock);
        // Cuts short a pause after a failed try, so one more attempt is made now. If that fails
        // too, m_nextAttempt moves ahead again and the wait can end before atMost.
        m_nextAttempt = Clock::now();
        m_wake.notify_all();
        m_settled.wait_for(lock, atMost, [this] {
            return m_jobs.empty() && !m_sending && !NextSendable(Clock::now());
        });
    }
    // Runs the answers that came in during the wait, on the caller's thread.
    Poll();
}

std::optional<CloudConflict> CloudGameServices::ConflictOf(const CloudWrite& write) const {
    if (!write.conflict) {
        return std::nullopt;
    }
    CloudConflict conflict;
    conflict.slot = write.slot;
    if (m_config.summarise) {
        // A record that cannot be summarised gives default values, so the player can still choose
        // by description, played time and device.
        conflict.device = m_config.summarise(write.record).value_or(SavedGameSummary{});
    }
    conflict.deviceDescription = write.description;
    conflict.devicePlayedTimeTicks = write.playedTimeTicks;
    conflict.deviceName = m_session ? m_session->device : std::string("this device");
    conflict.cloud = *write.conflict;
    return conflict;
}

// Shows one conflict at a time, the first among the writes. With none left m_conflict becomes
// empty, which closes the window. The flag is cleared under the same lock as the search, so a
// conflict found by the worker afterwards sets it again and is not missed.
void CloudGameServices::ShowConflict() {
    std::optional<CloudConflict> shown;
    {
        const std::scoped_lock lock(m_lock);
        m_conflictChanged = false;
        for (const CloudWrite& write : m_writes) {
            if (write.conflict) {
                shown = ConflictOf(write);
                break;
            }
        }
    }
    // Warns only for a new slot or a new cloud version. A further save of this device refreshes
    // the shown data without another line in the log.
    if (shown && (!m_conflict || m_conflict->slot != shown->slot ||
                  m_conflict->cloud.version != shown->cloud.version)) {
        Debug::LogWarning("Cloud: \"" + shown->slot + "\" has a newer version (" +
                          std::to_string(shown->cloud.version) + ", from " + shown->cloud.device +
                          ") than this device's save; the player chooses which to keep.");
    }
    m_conflict = std::move(shown);
}

void CloudGameServices::KeepDeviceVersion() {
    if (!m_conflict) {
        return;
    }
    {
        const std::scoped_lock lock(m_lock);
        // m_conflict is a copy made by ShowConflict, so the write itself is looked up again and
        // must still be in conflict.
        if (CloudWrite* write = WaitingFor(m_conflict->slot); write != nullptr && write->conflict) {
            // Takes the server's version as the base, so the next try is no longer stale. With the
            // cloud at 7, "main" is sent with base 7 and asks for the version it replaces to be
            // kept as "main-backup-7".
            m_versions[write->slot] = write->conflict->version;
            write->backupPreviousAs = SideSlotName(write->slot, "backup", write->conflict->version);
            write->conflict.reset();
            write->writeId = NewWriteId();
            ++write->generation;
            static_cast<void>(m_outbox.Keep(*write));
            KeepVersions();
            Debug::Log("Cloud: this device's version of \"" + write->slot +
                       "\" is kept; the other stays as \"" + *write->backupPreviousAs + "\".");
        }
        m_nextAttempt = Clock::now();
        // Makes the next Poll look for a conflict of another slot.
        m_conflictChanged = true;
    }
    m_conflict.reset();
    m_wake.notify_all();
}

void CloudGameServices::KeepCloudVersion() {
    if (!m_conflict) {
        return;
    }
    const std::string slot = m_conflict->slot;
    // The request runs on the worker, but the record is installed in the answer, on the thread
    // that calls Poll. The conflict stays open until that has worked.
    OnWorker([this, slot] {
        const CloudReply reply = Send("GET", SlotPath(slot));
        Later([this, slot, reply] {
            const json body = Parsed(reply);
            const std::optional<CloudSlotInfo> info =
                CloudSlotInfo::FromJson(body.value("slot", json::object()));
            std::vector<std::uint8_t> record;
            try {
                record = Base64::Decode(body.value("record", ""));
            } catch (const std::exception&) {
                record.clear();
            }
            // Nothing is changed before the record is installed; a failure up to here leaves the
            // write, the versions and the choice as they were.
            if (!reply.reached || reply.status != 200 || !info || record.empty() ||
                !installRecord || !installRecord(record)) {
                Debug::LogWarning("Cloud: the cloud version of \"" + slot +
                                  "\" could not be loaded; the choice is still open.");
                return;
            }
            {
                const std::scoped_lock lock(m_lock);
                m_versions[slot] = info->version;
                if (CloudWrite* write = WaitingFor(slot); write != nullptr && write->conflict) {
                    // The device's save moves to a slot of its own, so it cannot overwrite the
                    // version just installed. With the cloud at 7, "main" becomes "main-device-7",
                    // and once its conflict is cleared the worker may send it.
                    write->slot = SideSlotName(slot, "device", info->version);
                    write->conflict.reset();
                    write->writeId = NewWriteId();
                    ++write->generation;
                    static_cast<void>(m_outbox.Keep(*write));
                    Debug::Log("Cloud: the cloud version of \"" + slot +
                               "\" is loaded; this device's stays as \"" + write->slot + "\".");
                }
                KeepVersions();
                m_nextAttempt = Clock::now();
                m_conflictChanged = true;
            }
            m_conflict.reset();
            m_wake.notify_all();
        });
    });
}

void CloudGameServices::CheckForNewerVersions() {
    if (!m_signedIn) {
        return;
    }
    ListSlots([this](std::optional<std::vector<CloudSlotInfo>> slots) {
        if (!slots) {
            return;
        }
        std::vector<std::string> newer;
        {
            const std::scoped_lock lock(m_lock);
            for (const CloudSlotInfo& slot : *slots) {
                const auto known = m_versions.find(slot.name);
                const CloudWrite* waiting = WaitingFor(slot.name);
                // Only slots this device has a version for count. Known 4 and listed 6 is newer,
                // known 4 and listed 4 is not. A slot already in conflict is left out, because its
                // window tells the player.
                if (known != m_versions.end() && slot.version > known->second &&
                    (waiting == nullptr || !waiting->conflict)) {
                    newer.push_back(slot.name);
                }
            }
        }
        // The names were gathered first so that onNewerInCloud runs without m_lock and may call
        // back into this object.
        for (const std::string& slot : newer) {
            Debug::Log("Cloud: \"" + slot + "\" has a newer version on the server.");
            if (onNewerInCloud) {
                onNewerInCloud(slot);
            }
        }
    });
}

// --- sign-in -------------------------------------------------------------------------

void CloudGameServices::Authenticate(SignInCallback callback) {
    // The refusal goes through Later too, so the callback never runs inside this call.
    if (!m_session) {
        Later([callback = std::move(callback)] {
            Debug::LogWarning("Cloud: this device has no account on the server; sign in with "
                              "`tessivane cloud sign-in`.");
            callback(false);
        });
        return;
    }
    m_signingIn = true;
    OnWorker([this, callback = std::move(callback)] {
        const CloudReply reply = Send("GET", "/v1/session");
        Later([this, callback, reply] {
            m_signingIn = false;
            if (reply.reached && reply.status == kUnauthorised) {
                Debug::LogWarning("Cloud: the session has ended; sign in again.");
                m_signedIn = false;
                callback(false);
                return;
            }
            // Everything but a 401 signs the player in, even no answer at all: saves then collect
            // in the outbox until the server is back.
            m_signedIn = true;
            if (Unreachable(reply)) {
                Debug::LogWarning("Cloud: the server cannot be reached; playing offline, and "
                                  "cloud saves wait until it is back.");
            } else {
                ReportUnlocked();
            }
            callback(true);
        });
    });
}

// Changes only what the game sees. The session and the outbox stay, so the worker goes on sending
// the saves that wait.
void CloudGameServices::SignOut() {
    m_signedIn = false;
    m_picker.reset();
    m_achievementsOpen = false;
}

void CloudGameServices::SetDefaultLeaderboardForUI(const std::string& /*leaderboardId*/) {}

// --- saved games -----------------------------------------------------------------------

void CloudGameServices::ListSlots(
    std::function<void(std::optional<std::vector<CloudSlotInfo>>)> done) {
    // `done` runs from Poll. It gets nullopt when the listing failed and an empty list when the
    // server has no slots; entries that cannot be read are left out.
    OnWorker([this, done = std::move(done)] {
        const CloudReply reply = Send("GET", "/v1/slots");
        std::optional<std::vector<CloudSlotInfo>> slots;
        if (reply.reached && reply.status == 200) {
            slots.emplace();
            for (const json& entry : Parsed(reply).value("slots", json::array())) {
                if (auto info = CloudSlotInfo::FromJson(entry)) {
                    slots->push_back(std::move(*info));
                }
            }
            const std::scoped_lock lock(m_lock);
            // Remembered for ShowSelectSavedGameUI, which falls back on it when a later listing
            // fails.
            m_lastList = *slots;
        }
        Later([done, slots] { done(slots); });
    });
}

void CloudGameServices::ShowSelectSavedGameUI(const std::string& title, std::uint32_t maxDisplayed,
                                              bool showCreateSaveUI, bool showDeleteSaveUI,
                                              SelectCallback callback) {
    if (!m_signedIn) {
        Later([callback] { callback(SelectUIStatus::AuthenticationError, SavedGameMetadata{}); });
        return;
    }
    ListSlots([this, title, maxDisplayed, showCreateSaveUI, showDeleteSaveUI,
               callback](std::optional<std::vector<CloudSlotInfo>> slots) {
        if (!slots) {
            const std::scoped_lock lock(m_lock);
            if (!m_lastList.empty()) {
                slots = m_lastList; // offline: what the server last said
            }
        }
        if (!slots) {
            Debug::LogWarning("Cloud: the saved games cannot be listed: the server cannot be "
                              "reached.");
            callback(SelectUIStatus::InternalError, SavedGameMetadata{});
            return;
        }
        // A picker still open is replaced by this one; its caller is told that it was closed, so
        // it does not wait for ever.
        if (m_pickerCallback) {
            Later([old = std::exchange(m_pickerCallback, {})] {
                old(SelectUIStatus::UserClosedUI, SavedGameMetadata{});
            });
        }
        if (slots->size() > maxDisplayed) {
            slots->resize(maxDisplayed);
        }
        SavedGamePicker picker{title, {}, {}, showCreateSaveUI, showDeleteSaveUI};
        for (const CloudSlotInfo& slot : *slots) {
            picker.entries.push_back(slot.Metadata());
        }
        // Both lists have the same order and length, so an index from the screen fits either.
        // DeleteSlot relies on this to find the version of the entry.
        m_pickerSlots = std::move(*slots);
        m_picker = std::move(picker);
        m_pickerCallback = callback;
    });
}

void CloudGameServices::PickSlot(std::size_t entry) {
    if (!m_picker || entry >= m_picker->entries.size()) {
        return;
    }
    const SavedGameMetadata chosen = m_picker->entries[entry];
    m_picker.reset();
    // Exchanging the callback for an empty one makes sure that one picker gives one answer. The
    // entry was copied before the reset, which destroys the list.
    Later([callback = std::exchange(m_pickerCallback, {}), chosen] {
        callback(SelectUIStatus::SavedGameSelected, chosen);
    });
}

void CloudGameServices::PickNew() {
    if (!m_picker || !m_picker->offersCreate) {
        return;
    }
    m_picker.reset();
    Later([callback = std::exchange(m_pickerCallback, {})] {
        // The status is the same as for an existing slot; the default metadata is what marks a new
        // save.
        callback(SelectUIStatus::SavedGameSelected, SavedGameMetadata{});
    });
}

void CloudGameServices::DeleteSlot(std::size_t entry) {
    if (!m_picker || !m_picker->offersDelete || entry >= m_pickerSlots.size()) {
        return;
    }
    // Copied, because the list may change before the reply. The request names the version the
    // player saw in the list.
    const CloudSlotInfo slot = m_pickerSlots[entry];
    OnWorker([this, slot] {
        const CloudReply reply =
            Send("DELETE", SlotPath(slot.name) + "?version=" + std::to_string(slot.version));
        Later([this, slot, reply] {
            if (!reply.reached || reply.status != 204) {
                Debug::LogWarning("Cloud: the saved game \"" + slot.name +
                                  "\" could not be deleted (" +
                                  (reply.reached ? ServerMessage(reply) : "no answer") + ").");
                return;
            }
            {
                const std::scoped_lock lock(m_lock);
                m_versions.erase(slot.name);
                KeepVersions();
            }
            // Searched by name, since other deletions may have shifted the index. The picker may
            // also have been closed meanwhile, so it is checked as well. Both lists lose the same
            // entry and stay in step.
            for (std::size_t i = 0; m_picker && i < m_pickerSlots.size(); ++i) {
                if (m_pickerSlots[i].name == slot.name) {
                    m_pickerSlots.erase(m_pickerSlots.begin() + static_cast<std::ptrdiff_t>(i));
                    m_picker->entries.erase(m_picker->entries.begin() +
                                            static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        });
    });
}

void CloudGameServices::ClosePicker() {
    if (!m_picker) {
        return;
    }
    m_picker.reset();
    // Closing without a choice is answered too, so the caller learns that the picker is gone.
    Later([callback = std::exchange(m_pickerCallback, {})] {
        callback(SelectUIStatus::UserClosedUI, SavedGameMetadata{});
    });
}

void CloudGameServices::OpenWithAutomaticConflictResolution(const std::string& filename,
                                                            DataSource /*source*/,
                                                            ConflictResolutionStrategy /*strategy*/,
                                                            OpenCallback callback) {
    if (!m_signedIn) {
        Later([callback] { callback(SavedGameRequestStatus::AuthenticationError, {}); });
        return;
    }
    if (!SavedGameFolder::IsValidSlotName(filename)) {
        Debug::LogWarning("Game services: refused the saved-game name \"" + filename + "\".");
        Later([callback] { callback(SavedGameRequestStatus::BadInputError, {}); });
        return;
    }
    bool known = false;
    {
        const std::scoped_lock lock(m_lock);
        // A slot with a known version or a waiting save opens without asking the server, and so
        // also works offline.
        known = m_versions.contains(filename) || WaitingFor(filename) != nullptr;
    }
    if (known) {
        Later(
            [callback, filename] { callback(SavedGameRequestStatus::Success, Opened(filename)); });
        return;
    }
    // A slot this device has not met: the server says which version it is at.
    OnWorker([this, filename, callback] {
        const CloudReply reply = Send("GET", SlotPath(filename) + "/metadata");
        if (reply.reached && reply.status == 200) {
            if (const auto info =
                    CloudSlotInfo::FromJson(Parsed(reply).value("slot", json::object()))) {
                const std::scoped_lock lock(m_lock);
                m_versions[filename] = info->version;
                KeepVersions();
            }
        }
        // Only a 401 fails the opening. A slot the server does not have, or cannot be asked about,
        // still opens; its version stays unknown, and a first save goes out with base 0.
        const auto status = reply.reached && reply.status == kUnauthorised
                                ? SavedGameRequestStatus::AuthenticationError
                                : SavedGameRequestStatus::Success;
        Later([callback, filename, status] { callback(status, Opened(filename)); });
    });
}

void CloudGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    if (!m_signedIn) {
        Later([callback] { callback(SavedGameRequestStatus::AuthenticationError, std::nullopt); });
        return;
    }
    if (!game.isOpen) {
        Later([callback] { callback(SavedGameRequestStatus::BadInputError, std::nullopt); });
        return;
    }
    const std::string slot = game.filename;
    OnWorker([this, slot, callback] {
        const CloudReply reply = Send("GET", SlotPath(slot));
        if (!reply.reached || (reply.status != 200 && reply.status != kNotFound)) {
            Later([callback, reply] {
                Debug::LogWarning("Cloud: the saved game cannot be read (" +
                                  (reply.reached ? ServerMessage(reply) : "no answer") + ").");
                callback(reply.status == kUnauthorised ? SavedGameRequestStatus::AuthenticationError
                                                       : SavedGameRequestStatus::InternalError,
                         std::nullopt);
            });
            return;
        }
        // A slot that is not there yet is no error: Success without data tells the game that there
        // is nothing to load.
        if (reply.status == kNotFound) {
            Later([callback] { callback(SavedGameRequestStatus::Success, std::nullopt); });
            return;
        }
        const json body = Parsed(reply);
        const std::optional<CloudSlotInfo> info =
            CloudSlotInfo::FromJson(body.value("slot", json::object()));
        std::optional<std::vector<std::uint8_t>> record;
        try {
            record = Base64::Decode(body.value("record", ""));
        } catch (const std::exception&) {
            record.reset();
        }
        if (info && record) {
            const std::scoped_lock lock(m_lock);
            // What the player loads now becomes the base of the next save. Without this, playing
            // on from it could end in a conflict with the very version that was loaded.
            m_versions[slot] = info->version;
            KeepVersions();
            // An unsent save of this slot is older than what the player loads
            // now: it goes to a slot of its own instead of over it.
            if (CloudWrite* waiting = WaitingFor(slot); waiting != nullptr) {
                // This runs on the worker, which also sends the writes, so no request for this
                // entry can be under way while it is renamed.
                waiting->slot = SideSlotName(slot, "device", info->version);
                waiting->conflict.reset();
                ++waiting->generation;
                static_cast<void>(m_outbox.Keep(*waiting));
            }
        }
        Later([callback, record, info] {
            callback(info && record ? SavedGameRequestStatus::Success
                                    : SavedGameRequestStatus::BadInputError,
                     record);
        });
    });
}

void CloudGameServices::CommitUpdate(const SavedGameMetadata& game, SavedGameMetadataUpdate update,
                                     std::vector<std::uint8_t> data, CommitCallback callback) {
    if (!m_signedIn || !game.isOpen) {
        const auto status = m_signedIn ? SavedGameRequestStatus::BadInputError
                                       : SavedGameRequestStatus::AuthenticationError;
        Later([callback, status] { callback(status, SavedGameMetadata{}); });
        return;
    }
    SavedGameMetadata written = game;
    written.description = update.description.value_or(game.description);
    written.totalTimePlayed = update.playedTime.value_or(game.totalTimePlayed);
    written.lastModifiedTimestamp = DateTime::Now();
    std::optional<std::string> error;
    {
        const std::scoped_lock lock(m_lock);
        // A slot's waiting entry is used again, so ten quick saves of one slot while offline leave
        // one write to send.
        CloudWrite* write = WaitingFor(game.filename);
        if (write == nullptr) {
            m_writes.push_back(CloudWrite{});
            write = &m_writes.back();
            write->id = m_nextId++;
            write->slot = game.filename;
        }
        // A newer save of a slot replaces the one still waiting: only the latest goes.
        ++write->generation;
        // Taken together with the raised generation, this sets the new content apart from a
        // request that may be under way with the old one.
        write->writeId = NewWriteId();
        write->description = written.description;
        write->playedTimeTicks = written.totalTimePlayed.Ticks();
        write->record = std::move(data);
        // An update without a picture leaves the cover of the waiting write in place.
        if (update.pngCoverImage) {
            write->cover = std::move(*update.pngCoverImage);
        }
        written.hasCoverImage = !write->cover.empty();
        error = m_outbox.Keep(*write);
        // A new save is tried at once, even during the pause after a failed try.
        m_nextAttempt = Clock::now();
        // A conflict already open stays open and the new save becomes the device's side of it; the
        // flag makes Poll refresh what the window shows.
        m_conflictChanged = m_conflictChanged || write->conflict.has_value();
    }
    m_wake.notify_all();
    if (error) {
        Debug::LogWarning("Cloud: the save could not be put in the outbox (" + *error +
                          "); it waits in memory.");
    }
    // Success means that the save is taken on, not that the server has it. A refusal or a conflict
    // shows up later, through Poll.
    Later([callback, written] { callback(SavedGameRequestStatus::Success, written); });
}

// --- achievements ----------------------------------------------------------------------

void CloudGameServices::ReportProgress(const std::string& achievementId, double progress,
                                       ReportCallback callback) {
    bool success = false;
    // Partial progress is not recorded: 99.9 is answered with false, 100 unlocks.
    if (m_signedIn && progress >= kFullProgress) {
        std::string error;
        success = m_ledger.Unlock(achievementId, DateTime::Now(), error);
        if (!success) {
            Debug::LogWarning("Game services: the achievement could not be reported (" + error +
                              ").");
        } else {
            // The reply is not looked at, because the ledger holds the unlock and ReportUnlocked
            // sends it again at the next sign-in that reaches the server.
            OnWorker([this, achievementId] {
                Send("PUT", "/v1/achievements/" + PathSegment(achievementId), "{}");
            });
        }
    }
    Later([callback = std::move(callback), success] {
        if (callback) {
            callback(success);
        }
    });
}

// Sends every unlocked achievement again, one job each, which also covers those earned while the
// server was out of reach.
void CloudGameServices::ReportUnlocked() {
    for (const AchievementState& state : m_ledger.States()) {
        if (state.unlockedAt) {
            OnWorker([this, id = state.id] {
                Send("PUT", "/v1/achievements/" + PathSegment(id), "{}");
            });
        }
    }
}

void CloudGameServices::ShowAchievementsUI() {
    if (!m_signedIn) {
        Debug::LogWarning("Game services: the achievements screen needs a signed-in player.");
        return;
    }
    m_achievementsOpen = true;
}

// --- the answers -----------------------------------------------------------------------

void CloudGameServices::Poll() {
    std::deque<std::function<void()>> due;
    bool conflictChanged = false;
    {
        const std::scoped_lock lock(m_lock);
        // Swapped out so that the answers run without m_lock and may call any method here. Answers
        // they add wait for the next Poll, so this loop comes to an end.
        due.swap(m_answers);
        conflictChanged = m_conflictChanged;
    }
    for (auto& answer : due) {
        answer();
    }
    // Runs after the answers and reads the writes afresh, so it shows the state they left. A flag
    // first set by one of these answers is seen at the next Poll.
    if (conflictChanged) {
        ShowConflict();
    }
}

} // namespace tessivane
