#pragma once

// SavedGameFolder: the saved games of the local game services, one file
// per slot in one folder (DATA/cloud/ by default, or any folder a sync tool
// replicates between machines).
//
// A slot named N is the file "N.tsave". A sync tool that finds two edits of
// one file keeps both, adding a mark before the extension ("N.sync-
// conflict-20260101-ABC.tsave"): every "N.<mark>.tsave" is another version
// of slot N, and an open chooses one of them (Resolve). A commit replaces
// the slot with one file and removes the versions it supersedes.
//
// Everything in the folder is untrusted: slot names come from file names
// and must pass IsValidSlotName (no separators, no dots, no control
// characters, at most 64 bytes), so no name ever forms a path outside the
// folder; a file larger than the size limit is refused before it is read;
// a file that does not decode is refused with SavedGameFileError.
//
// A folder the player named (one a sync tool replicates) is never made:
// when it is missing (a drive not mounted, a mistyped path) saves fail
// instead of going to a folder nothing replicates. The default folder is
// made at the first save.
//
// File layout (little-endian): "TSVSAVE1", then three blocks each of a
// u32 length and its bytes -- the metadata as JSON, the PNG cover, the
// game's bytes -- and a final byte 1 when the game's bytes are present.

#include "platform/SavedGameContent.hpp"
#include "platform/SavedGameStatus.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class SavedGameFolder {
public:
    static constexpr std::string_view kExtension = ".tsave";
    static constexpr std::size_t kMaxNameBytes = 64;

    enum class WhenMissing { Create, Fail };

    SavedGameFolder(std::filesystem::path folder, std::size_t maxFileBytes,
                    WhenMissing whenMissing = WhenMissing::Create);

    const std::filesystem::path& folder() const { return m_folder; }
    std::size_t maxFileBytes() const { return m_maxFileBytes; }

    static bool IsValidSlotName(std::string_view name);

    // Whether the folder can take slots, creating it when missing if it
    // may; false (and why) when it cannot.
    bool Ensure(std::string& error) const;

    // A slot none of whose versions can be read, and why (the first's fault).
    struct UnreadableSlot {
        std::string name;
        std::string why;
    };
    // One entry per slot (the version an open would choose), newest first.
    // Slots with no readable version are not entries; given `unreadable`,
    // they are added there, in name order.
    std::vector<SavedGameMetadata> List(std::vector<UnreadableSlot>* unreadable = nullptr) const;
    // Every version file of the slot, the plain one first.
    std::vector<std::filesystem::path> VersionsOf(std::string_view name) const;
    // The version an open keeps, or nothing when the slot has no readable
    // version. Unreadable versions are passed over.
    std::optional<std::filesystem::path> Resolve(std::string_view name,
                                                 ConflictResolutionStrategy strategy) const;

    // Reads one version file; throws SavedGameFileError.
    SavedGameContent Read(const std::filesystem::path& file) const;
    // Writes the slot as one file and removes its other versions.
    bool Write(std::string_view name, const SavedGameContent& content, std::string& error) const;
    // Removes every version of the slot.
    bool Delete(std::string_view name, std::string& error) const;

    static std::vector<std::uint8_t> Encode(const SavedGameContent& content);
    // Throws SavedGameFileError naming `what` (the file).
    static SavedGameContent Decode(std::span<const std::uint8_t> bytes, const std::string& what);

private:
    // The slot a file name belongs to, or nothing when it is not a slot file.
    static std::optional<std::string> SlotOfFile(const std::string& fileName);
    std::filesystem::path PlainFile(std::string_view name) const;
    // The fault of the first version of the slot that cannot be read.
    std::string WhyUnreadable(std::string_view name) const;

    std::filesystem::path m_folder;
    std::size_t m_maxFileBytes;
    WhenMissing m_whenMissing;
};

} // namespace tessivane
