/*
 * Keeps saved games as files in one folder, turning content into bytes and back. Reading goes
 * through one chain: Read checks the file name and size, Decode walks the bytes with a
 * BlockReader, and a fault found there surfaces as SavedGameFileError. Resolve reads the versions
 * of a slot in turn and keeps the one Prefer favours; List does this for each slot it finds. Write
 * goes the other way, encoding first and removing older versions only once the new file is in
 * place. Nothing is cached between calls, so the folder on disk is the only shared state.
 */
#include "platform/SavedGameFolder.hpp"

#include "engine/AtomicFile.hpp"
#include "platform/SavedGameFileError.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

namespace tessivane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "TSVSAVE1";

// Lowest byte first, whatever the machine's own byte order: 300 (0x12C) becomes 2C 01 00 00.
// BlockReader::Block undoes exactly this.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutBlock(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> block) {
    PutU32(out, static_cast<std::uint32_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
}

// Reads the blocks of a slot file, every read checked against what is left.
class BlockReader {
public:
    // The reader keeps a view and a reference, not copies, so the bytes and the name passed here
    // must both outlive it. The spans it returns point into the same bytes.
    BlockReader(std::span<const std::uint8_t> bytes, const std::string& what)
        : m_bytes(bytes), m_what(what) {}

    void ExpectMagic() {
        const auto magic = Take(kMagic.size());
        if (!std::equal(magic.begin(), magic.end(), kMagic.begin())) {
            Fail("is not a saved game of this game");
        }
    }
    // The four length bytes are folded in from the last to the first: 2C 01 00 00 gives 0, 0, 1
    // and then 1 * 256 + 44 = 300. A length greater than what remains in the file is refused by
    // Take, so a damaged length cannot cause a read past the end.
    std::span<const std::uint8_t> Block() {
        const auto size = Take(4);
        std::uint32_t length = 0;
        for (int i = 3; i >= 0; --i) {
            length = (length << 8) | size[static_cast<std::size_t>(i)];
        }
        return Take(length);
    }
    std::uint8_t Byte() { return Take(1)[0]; }
    // Meaningful only as the last step, after every block and the mark byte have been taken.
    void ExpectEnd() const {
        if (m_at != m_bytes.size()) {
            Fail("has bytes after its end");
        }
    }
    // Completes a sentence: m_what arrives already quoted and `why` is a predicate without its
    // full stop, as in: The saved game "3.tsave" is cut short.
    [[noreturn]] void Fail(const std::string& why) const {
        throw SavedGameFileError("The saved game " + m_what + " " + why + ".");
    }

private:
    std::span<const std::uint8_t> Take(std::size_t count) {
        // m_at never passes the size, so the subtraction cannot wrap. Adding count to m_at instead
        // could overflow where size_t is 32 bits wide.
        if (count > m_bytes.size() - m_at) {
            Fail("is cut short");
        }
        const auto taken = m_bytes.subspan(m_at, count);
        m_at += count;
        return taken;
    }

    std::span<const std::uint8_t> m_bytes;
    const std::string& m_what;
    std::size_t m_at = 0;
};

// The cover flag and isOpen are not stored: Decode derives the first from the cover block. The
// name is written, but MetadataFromJson does not read it back.
std::string MetadataJson(const SavedGameMetadata& metadata) {
    const nlohmann::json json = {
        {"name", metadata.filename},
        {"description", metadata.description},
        {"playedTimeTicks", metadata.totalTimePlayed.Ticks()},
        {"modifiedTicks", metadata.lastModifiedTimestamp.Ticks()},
    };
    nlohmann::json withSummary = json;
    if (!metadata.summary.empty()) {
        withSummary["summary"] = metadata.summary;
    }
    return withSummary.dump();
}

SavedGameMetadata MetadataFromJson(std::span<const std::uint8_t> bytes, const BlockReader& reader) {
    // With exceptions turned off, text that does not parse yields a discarded value, which is not
    // an object, so it ends in the same Fail as a missing field. Each contains() has to come
    // before its [] because looking up an absent key in a const json is undefined.
    const auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object() || !json.contains("description") || !json["description"].is_string() ||
        !json.contains("playedTimeTicks") || !json["playedTimeTicks"].is_number_integer() ||
        !json.contains("modifiedTicks") || !json["modifiedTicks"].is_number_integer()) {
        reader.Fail("has no readable description");
    }
    const auto played = json["playedTimeTicks"].get<std::int64_t>();
    const auto modified = json["modifiedTicks"].get<std::int64_t>();
    // Also catches integers too big for 64 signed bits: 9223372036854775808 is parsed as unsigned
    // and turns negative in the conversion above.
    if (played < 0 || modified < 0 || modified > DateTime::MaxTicks) {
        reader.Fail("has a played time or date out of range");
    }
    SavedGameMetadata metadata;
    metadata.description = json["description"].get<std::string>();
    metadata.totalTimePlayed = TimeSpan(played);
    metadata.lastModifiedTimestamp = DateTime(modified);
    // The summary is only shown: one that is not a short text is left out.
    constexpr std::size_t kMaxSummaryBytes = 200;
    if (const auto summary = json.find("summary");
        summary != json.end() && summary->is_string() &&
        summary->get_ref<const std::string&>().size() <= kMaxSummaryBytes) {
        metadata.summary = summary->get<std::string>();
    }
    return metadata;
}

// The better of two versions under the strategy.
bool Prefer(const SavedGameMetadata& candidate, const SavedGameMetadata& best,
            ConflictResolutionStrategy strategy) {
    // Under UseLongestPlaytime, 50 minutes beats 40 whatever the dates; equal times fall through
    // to the date, which alone decides for other strategies. Both comparisons are strict, so on a
    // full tie the version already held stays, and Resolve visits the plain file first.
    if (strategy == ConflictResolutionStrategy::UseLongestPlaytime &&
        candidate.totalTimePlayed != best.totalTimePlayed) {
        return candidate.totalTimePlayed > best.totalTimePlayed;
    }
    return candidate.lastModifiedTimestamp > best.lastModifiedTimestamp;
}

} // namespace

SavedGameFolder::SavedGameFolder(fs::path folder, std::size_t maxFileBytes, WhenMissing whenMissing)
    : m_folder(std::move(folder)), m_maxFileBytes(maxFileBytes), m_whenMissing(whenMissing) {}

bool SavedGameFolder::IsValidSlotName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) {
        return false;
    }
    // The cast matters where char is signed: bytes from 0x80 up would be negative, fail the 0x20
    // test and shut out UTF-8 names. Dots are barred because SlotOfFile ends the slot name at the
    // first one.
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte != 0x7f && c != '/' && c != '\\' && c != '.' && c != ':';
    });
}

bool SavedGameFolder::Ensure(std::string& error) const {
    std::error_code code;
    if (fs::is_directory(m_folder, code)) {
        return true;
    }
    if (m_whenMissing == WhenMissing::Fail) {
        error = m_folder.string() +
                (fs::exists(m_folder, code) ? " is not a folder" : " does not exist");
        return false;
    }
    fs::create_directories(m_folder, code);
    // The folder is looked for again even when no error was reported; the system's message is
    // added only if there is one.
    if (code || !fs::is_directory(m_folder)) {
        error = "cannot create the folder " + m_folder.string() +
                (code ? ": " + code.message() : std::string());
        return false;
    }
    return true;
}

std::optional<std::string> SavedGameFolder::SlotOfFile(const std::string& fileName) {
    // Temporary files of a write ("N.tsave.tmp...") do not end in the extension.
    if (fileName.size() <= kExtension.size() || !fileName.ends_with(kExtension) ||
        fileName.front() == '.') {
        return std::nullopt;
    }
    const std::string stem = fileName.substr(0, fileName.size() - kExtension.size());
    // "3.sync-conflict-A.tsave" has the stem "3.sync-conflict-A" and gives slot "3". For "3.tsave"
    // no dot is found, and substr with npos keeps the whole stem.
    std::string slot = stem.substr(0, stem.find('.'));
    if (!IsValidSlotName(slot)) {
        return std::nullopt;
    }
    return slot;
}

fs::path SavedGameFolder::PlainFile(std::string_view name) const {
    return m_folder / (std::string(name) + std::string(kExtension));
}

std::vector<fs::path> SavedGameFolder::VersionsOf(std::string_view name) const {
    std::vector<fs::path> versions;
    if (!IsValidSlotName(name)) {
        return versions;
    }
    std::error_code code;
    for (fs::directory_iterator it(m_folder, code), end; !code && it != end; it.increment(code)) {
        const std::string fileName = it->path().filename().string();
        if (SlotOfFile(fileName) == name && it->is_regular_file(code)) {
            versions.push_back(it->path());
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable. It can put copies
    // ahead of the plain file ("3.sync..." sorts before "3.tsave"), hence the rotate, which moves
    // the plain file to the front and leaves the others in order.
    std::sort(versions.begin(), versions.end());
    const auto plain = std::find(versions.begin(), versions.end(), PlainFile(name));
    if (plain != versions.end()) {
        std::rotate(versions.begin(), plain, plain + 1);
    }
    return versions;
}

std::optional<fs::path> SavedGameFolder::Resolve(std::string_view name,
                                                 ConflictResolutionStrategy strategy) const {
    std::optional<fs::path> chosen;
    SavedGameMetadata best;
    for (const fs::path& version : VersionsOf(name)) {
        try {
            const SavedGameMetadata metadata = Read(version).metadata;
            if (!chosen || Prefer(metadata, best, strategy)) {
                chosen = version;
                best = metadata;
            }
        } catch (const SavedGameFileError&) {
            continue; // an unreadable copy is never chosen
        }
    }
    return chosen;
}

std::vector<SavedGameMetadata>
SavedGameFolder::List(std::vector<UnreadableSlot>* unreadable) const {
    // Serves as an ordered set: several versions of a slot collapse into one key, and the walk
    // below runs in name order, which `unreadable` inherits.
    std::map<std::string, bool> slots;
    std::error_code code;
    for (fs::directory_iterator it(m_folder, code), end; !code && it != end; it.increment(code)) {
        if (auto slot = SlotOfFile(it->path().filename().string())) {
            slots.emplace(std::move(*slot), true);
        }
    }
    std::vector<SavedGameMetadata> entries;
    for (const auto& [slot, unused] : slots) {
        if (auto version = Resolve(slot, ConflictResolutionStrategy::UseLongestPlaytime)) {
            try {
                entries.push_back(Read(*version).metadata);
                continue;
            } catch (const SavedGameFileError&) {
                // changed under us since Resolve read it: unreadable now
            }
        }
        // Reached both when Resolve found nothing and when the second Read failed; a slot that was
        // listed has already continued.
        if (unreadable != nullptr) {
            unreadable->push_back({slot, WhyUnreadable(slot)});
        }
    }
    // Stable, so slots with the same date stay in name order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.lastModifiedTimestamp > b.lastModifiedTimestamp;
    });
    return entries;
}

std::string SavedGameFolder::WhyUnreadable(std::string_view name) const {
    for (const fs::path& version : VersionsOf(name)) {
        try {
            static_cast<void>(Read(version));
        } catch (const SavedGameFileError& error) {
            return error.what();
        }
    }
    // Reached when no version faults now, for example because the files vanished or became
    // readable after the caller's attempt.
    return "The saved game \"" + std::string(name) + "\" cannot be read.";
}

SavedGameContent SavedGameFolder::Read(const fs::path& file) const {
    const std::string what = "\"" + file.filename().string() + "\"";
    const auto slot = SlotOfFile(file.filename().string());
    if (!slot) {
        throw SavedGameFileError("The saved game " + what + " has no acceptable slot name.");
    }
    std::error_code code;
    const auto size = fs::file_size(file, code);
    if (code) {
        throw SavedGameFileError("The saved game " + what + " cannot be read: " + code.message() +
                                 ".");
    }
    if (size > m_maxFileBytes) {
        throw SavedGameFileError("The saved game " + what + " is larger than " +
                                 std::to_string(m_maxFileBytes) + " bytes.");
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken comes up short here and is refused. An empty
    // file passes and then fails in Decode, where the magic is cut short.
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != size) {
        throw SavedGameFileError("The saved game " + what + " cannot be read.");
    }
    SavedGameContent content = Decode(bytes, what);
    content.metadata.filename = *slot; // the file decides the slot, never the text inside
    return content;
}

bool SavedGameFolder::Write(std::string_view name, const SavedGameContent& content,
                            std::string& error) const {
    if (!IsValidSlotName(name)) {
        error = "the slot name is not acceptable";
        return false;
    }
    if (!Ensure(error)) {
        return false;
    }
    // Listed before the write and removed only after it succeeds, so a failure on the way leaves
    // the old versions standing. A copy that arrives after this listing is not removed.
    const std::vector<fs::path> superseded = VersionsOf(name);
    const std::vector<std::uint8_t> image = Encode(content);
    // The same limit Read applies, so a save is refused here rather than written and then found
    // too large to load.
    if (image.size() > m_maxFileBytes) {
        error = "the saved game would be larger than " + std::to_string(m_maxFileBytes) + " bytes";
        return false;
    }
    if (auto failure =
            AtomicFile::Write(PlainFile(name), std::string(image.begin(), image.end()))) {
        error = std::move(*failure);
        return false;
    }
    // The new save is already on disk, so a copy that cannot be removed does not make the write a
    // failure.
    for (const fs::path& version : superseded) {
        if (version != PlainFile(name)) {
            std::error_code ignored;
            fs::remove(version, ignored);
        }
    }
    return true;
}

bool SavedGameFolder::Delete(std::string_view name, std::string& error) const {
    for (const fs::path& version : VersionsOf(name)) {
        std::error_code code;
        // remove() also returns false for a file already gone, but then sets no error, and that
        // counts as deleted. A real error stops the loop and leaves the remaining versions. A slot
        // without versions succeeds.
        if (!fs::remove(version, code) && code) {
            error = "cannot remove " + version.string() + ": " + code.message();
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> SavedGameFolder::Encode(const SavedGameContent& content) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    const std::string metadata = MetadataJson(content.metadata);
    PutBlock(out,
             std::span(reinterpret_cast<const std::uint8_t*>(metadata.data()), metadata.size()));
    PutBlock(out, content.pngCover);
    // Absent data and present but empty data both give a block of length 0; only the mark byte
    // after it (0 or 1) tells them apart.
    PutBlock(out, content.data ? std::span<const std::uint8_t>(*content.data)
                               : std::span<const std::uint8_t>());
    out.push_back(content.data ? 1 : 0);
    return out;
}

SavedGameContent SavedGameFolder::Decode(std::span<const std::uint8_t> bytes,
                                         const std::string& what) {
    // The calls below must follow the order in which Encode writes, since the reader only moves
    // forward.
    BlockReader reader(bytes, what);
    reader.ExpectMagic();
    SavedGameContent content;
    content.metadata = MetadataFromJson(reader.Block(), reader);
    const auto cover = reader.Block();
    content.pngCover.assign(cover.begin(), cover.end());
    const auto data = reader.Block();
    const std::uint8_t present = reader.Byte();
    // A mark of 2 is refused, and so is a mark of 0 after a data block of, say, 5 bytes, because
    // the two contradict each other.
    if (present > 1 || (present == 0 && !data.empty())) {
        reader.Fail("has a damaged data mark");
    }
    if (present == 1) {
        content.data.emplace(data.begin(), data.end());
    }
    reader.ExpectEnd();
    content.metadata.hasCoverImage = !content.pngCover.empty();
    return content;
}

} // namespace tessivane
