/*
 * Reads a save record in one forward pass straight into a GameData, and gives an empty result when
 * the bytes leave the expected layout. Run takes the header, the library and the root with its
 * inline values, then the reference objects up to the end marker. A member can name an object
 * whose record comes later, so such references are noted as fixups and Resolve fills the targets
 * once everything is read. Until then texts and words are only views into the input, found by
 * object id through m_entries.
 */
#include "state/save/GameDataRecordScanner.hpp"

#include "base/Exception.hpp"
#include "base/nrbf/BinaryType.hpp"
#include "base/nrbf/ByteInput.hpp"
#include "base/nrbf/PrimitiveType.hpp"
#include "base/nrbf/RecordType.hpp"
#include "state/save/SaveRecordLayout.hpp"
#include "state/save/SaveRecordSchema.hpp"

#include <array>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace tessivane {

namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Thrown for anything outside the expected layout; never leaves this file.
struct NotExpected {};

// Ids the scanner accepts; the game's records use a few hundred at most.
constexpr std::int32_t kMaxId = 1 << 16;

// The shared byte reader, plus what the expected layout adds: ids within
// bounds and fixed bytes. Its read faults (FormatError) mean "not the
// expected layout" as much as NotExpected does.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_in(bytes) {}

    bool AtEnd() const { return m_in.AtEnd(); }
    std::size_t Remaining() const { return m_in.Remaining(); }
    std::size_t Size() const { return m_in.Size(); }

    std::uint8_t U8() { return m_in.U8("byte"); }
    template <typename T>
    T Raw() {
        return m_in.Raw<T>("value");
    }
    std::int32_t I32() { return m_in.I32("integer"); }
    // An object id: positive, and no larger than the stream (a record of
    // the game numbers its objects densely), so tables indexed by id stay
    // within what the input justifies.
    std::int32_t Id() {
        const std::int32_t id = I32();
        // The sign is tested first, so the cast to an unsigned size sees only positive numbers.
        if (id <= 0 || id > kMaxId || static_cast<std::size_t>(id) > m_in.Size()) {
            throw NotExpected{};
        }
        return id;
    }
    std::string_view String() { return m_in.StringView("string"); }
    std::span<const std::uint8_t> Bytes(std::size_t count) { return m_in.Bytes(count, "array"); }
    void Expect(std::uint8_t byte) {
        if (U8() != byte) {
            throw NotExpected{};
        }
    }
    void Expect(RecordType type) { Expect(static_cast<std::uint8_t>(type)); }

private:
    nrbf::ByteInput m_in;
};

// Root has its own kind so that its id counts as taken while no member can refer to it: each
// reference is checked against one of the other kinds.
enum class Kind : std::uint8_t { None, Root, String, BigInt, Digits, Words, Flags, Missions };

// What the stream defined under one id. Kept small, since there is one per
// id: the contents live in the scanner's lists, at `slot`.
struct Entry {
    Kind kind = Kind::None;    // None: not defined (yet)
    bool used = false;         // referred to by some member
    std::int32_t link = 0;     // BigInt: its DigitsArray; Digits: its words
    std::int32_t dataUsed = 0; // Digits
    std::uint32_t slot = 0;    // String: text; BigInt: wrapper, number; Words, Flags, Missions
};

class Scanner {
public:
    explicit Scanner(std::span<const std::uint8_t> bytes)
        : m_in(bytes), m_schema(SaveRecordSchema::For(SaveRecordSchema::DefaultModuleName)) {
        // A late-game record has about two hundred ids and forty BigInts.
        m_entries.reserve(256);
        m_texts.reserve(32);
        m_wrappers.reserve(64);
        m_numbers.reserve(64);
        m_words.reserve(64);
        m_fixups.reserve(96);
        // The position in this list is the slot that ClassHeader also uses for m_metadataIds, so
        // both arrays must keep the same order and length.
        m_classes = {m_schema->gameData.get(),         m_schema->gameInformation.get(),
                     m_schema->floorInformation.get(), m_schema->productInfo.get(),
                     m_schema->missionInfo.get(),      m_schema->bigInt.get(),
                     m_schema->digitsArray.get()};
    }

    GameData Run() {
        m_in.Expect(RecordType::SerializedStreamHeader);
        const std::int32_t rootId = m_in.Id();
        // Each I32 call consumes the next integer, and || evaluates from left to right, so the
        // order of the comparisons is the order in the stream.
        if (m_in.I32() != -1 || m_in.I32() != 1 || m_in.I32() != 0) {
            throw NotExpected{};
        }
        m_in.Expect(RecordType::BinaryLibrary);
        m_libraryId = m_in.Id();
        m_in.String();

        // The values given here are placeholders that the reads below replace. Fixups keep the
        // addresses of members of `data`, so it has to stay in place until Resolve has run.
        GameData data(GameInformation{}, FloorInformation{}, std::nullopt);
        // ClassHeader leaves the id it read in m_lastId, so it has to run before the comparison
        // with the id announced in the header.
        if (ClassHeader(static_cast<RecordType>(m_in.U8()), /*wantValueType=*/false) !=
                m_schema->gameData.get() ||
            m_lastId != rootId) {
            throw NotExpected{};
        }
        Define(rootId, Kind::Root);
        InlineRecord(data.gameInfo, *m_schema->gameInformation,
                     SaveRecordLayout::GameInformationFields());
        Member(data.whichFloor);
        data.onScreenFloor = m_in.I32();
        InlineRecord(data.floorInfo, *m_schema->floorInformation,
                     SaveRecordLayout::FloorInformationFields());
        Member(data.lastLogin);

        while (ReferenceRecord()) {
        }
        // Bytes after the end marker are refused as well.
        if (!m_in.AtEnd()) {
            throw NotExpected{};
        }
        Resolve();
        return data;
    }

private:
    // --- ids
    Entry& At(std::int32_t id) {
        // Growing the table moves its entries, so a reference from At holds only until a call with
        // a larger id. Callers pass ids checked by Cursor::Id, which bounds the size of the table.
        if (static_cast<std::size_t>(id) >= m_entries.size()) {
            m_entries.resize(static_cast<std::size_t>(id) + 1);
        }
        return m_entries[static_cast<std::size_t>(id)];
    }
    // Marks `id` as defined by a record of `kind`; an id defined twice is
    // not a layout of ours.
    Entry& Define(std::int32_t id, Kind kind, std::uint32_t slot = 0) {
        Entry& entry = At(id);
        // An entry may already exist because a member referred to the id earlier; its kind is then
        // still None. Only kind and slot are set here, so the `used` mark of that earlier
        // reference survives.
        if (entry.kind != Kind::None) {
            throw NotExpected{};
        }
        entry.kind = kind;
        entry.slot = slot;
        return entry;
    }
    // Value records carry negative ids of their own; one used twice is as
    // malformed as a reference object's (the general codec refuses both).
    void DefineValueRecord(std::int32_t id) {
        // The lower bound is tested before the id is negated, since negating the smallest 32-bit
        // integer would overflow. An id of -3 is marked at index 3, apart from the positive ids.
        if (id >= 0 || id < -kMaxId || static_cast<std::size_t>(-id) > m_in.Size()) {
            throw NotExpected{};
        }
        const auto index = static_cast<std::size_t>(-id);
        if (index >= m_valueIds.size()) {
            m_valueIds.resize(index + 1);
        }
        if (m_valueIds[index]) {
            throw NotExpected{};
        }
        m_valueIds[index] = true;
    }
    // Asks without growing the table, unlike At.
    bool IsDefined(std::int32_t id) const {
        return static_cast<std::size_t>(id) < m_entries.size() &&
               m_entries[static_cast<std::size_t>(id)].kind != Kind::None;
    }
    std::uint32_t AddText(std::string_view text) {
        m_texts.push_back(text);
        return static_cast<std::uint32_t>(m_texts.size() - 1);
    }
    std::string_view TextOf(std::int32_t id) { return m_texts[At(id).slot]; }

    // --- class records
    // Reads a class record's header; returns its class. Value records carry
    // negative ids, reference objects positive ones.
    const ClassInfo* ClassHeader(RecordType type, bool wantValueType) {
        const std::int32_t id = wantValueType ? m_in.I32() : m_in.Id();
        if (wantValueType) {
            DefineValueRecord(id);
        }
        m_lastId = id;
        if (type == RecordType::ClassWithId) {
            const std::int32_t metadataId = m_in.I32();
            for (std::size_t i = 0; i < m_classes.size(); ++i) {
                // Zero means that the class has not been seen. If the first mission brought the
                // metadata under id -40, later missions name -40 here and get the same class back.
                if (m_metadataIds[i] != 0 && m_metadataIds[i] == metadataId) {
                    return m_classes[i];
                }
            }
            throw NotExpected{};
        }
        if (type != RecordType::ClassWithMembersAndTypes) {
            throw NotExpected{};
        }
        // Full metadata is accepted once per class; a second copy is refused by the slot check
        // below, just like an unknown name.
        const std::string_view name = m_in.String();
        std::size_t slot = 0;
        while (slot < m_classes.size() && m_classes[slot]->name != name) {
            ++slot;
        }
        if (slot == m_classes.size() || m_metadataIds[slot] != 0) {
            throw NotExpected{};
        }
        const ClassInfo& info = *m_classes[slot];
        if (m_in.I32() != static_cast<std::int32_t>(info.members.size())) {
            throw NotExpected{};
        }
        // The stream holds all names, then all type bytes, then all additional type data, hence
        // three loops. Count, order and types must match the schema exactly, because the fields
        // are later read by position.
        for (const auto& member : info.members) {
            if (m_in.String() != member.name) {
                throw NotExpected{};
            }
        }
        for (const auto& member : info.members) {
            m_in.Expect(static_cast<std::uint8_t>(member.type.binaryType));
        }
        for (const auto& member : info.members) {
            TypeInfo(member.type);
        }
        if (m_in.I32() != m_libraryId) {
            throw NotExpected{};
        }
        // Zero is free to mean unseen, since the checks on both positive and negative ids refuse
        // it.
        m_metadataIds[slot] = id;
        return &info;
    }

    // Reads exactly what a type has in addition to its type byte: a primitive type, or a class
    // name and library id, or nothing.
    void TypeInfo(const MemberType& type) {
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            m_in.Expect(static_cast<std::uint8_t>(type.primitiveType));
            break;
        case BinaryType::Class:
            if (m_in.String() != type.className || m_in.I32() != m_libraryId) {
                throw NotExpected{};
            }
            break;
        default:
            break;
        }
    }

    template <typename Record>
    void InlineRecord(Record& record, const ClassInfo& expected,
                      std::span<const RecordField<Record>> fields) {
        if (ClassHeader(static_cast<RecordType>(m_in.U8()), /*wantValueType=*/true) != &expected) {
            throw NotExpected{};
        }
        // Values carry no names in the stream, so the layout table's order alone decides which
        // member each one goes to.
        for (const auto& field : fields) {
            std::visit([&](auto Record::*member) { Member(record.*member); }, field.member);
        }
    }

    // --- member values
    void Member(bool& value) {
        const std::uint8_t byte = m_in.U8();
        // Without this check a byte of 2 would quietly read as false.
        if (byte > 1) {
            throw NotExpected{};
        }
        value = byte == 1;
    }
    void Member(std::int32_t& value) { value = m_in.I32(); }
    void Member(float& value) { value = m_in.Raw<float>(); }

    void Member(std::optional<std::string>& text) {
        const auto type = static_cast<RecordType>(m_in.U8());
        if (type == RecordType::ObjectNull) {
            text.reset();
        } else if (type == RecordType::BinaryObjectString) {
            const std::int32_t id = m_in.Id();
            const std::string_view value = m_in.String();
            // The text appears inside the member that holds it, so it counts as used at once;
            // otherwise Resolve would refuse it as an object without a reference.
            Define(id, Kind::String, AddText(value)).used = true;
            text.emplace(value);
        } else if (type == RecordType::MemberReference) {
            const std::int32_t id = m_in.Id();
            // A text is copied right away rather than through a fixup, so its record must come
            // before any reference to it.
            if (!IsDefined(id) || At(id).kind != Kind::String) {
                throw NotExpected{};
            }
            text.emplace(TextOf(id));
        } else {
            throw NotExpected{};
        }
    }

    // A reference member: null, or a reference resolved once all is read.
    template <typename Target>
    void Reference(Target& target, Kind kind) {
        const auto type = static_cast<RecordType>(m_in.U8());
        if (type == RecordType::ObjectNull) {
            if constexpr (std::is_same_v<Target, BigInt>) {
                target = BigInt::Null();
            } else {
                target = nullptr;
            }
            return;
        }
        if (type != RecordType::MemberReference) {
            throw NotExpected{};
        }
        const std::int32_t id = m_in.Id();
        // The object may not have been read yet, in which case this creates an entry of kind None.
        // Whether it exists and has the right kind is checked in Resolve.
        At(id).used = true;
        m_fixups.push_back({kind, id, &target});
    }

    void Member(BigInt& number) { Reference(number, Kind::BigInt); }
    void Member(BoolArray& flags) { Reference(flags, Kind::Flags); }
    void Member(MissionArray& missions) { Reference(missions, Kind::Missions); }
    void Member(ProductInfo& product) {
        InlineRecord(product, *m_schema->productInfo, SaveRecordLayout::ProductInfoFields());
    }

    // --- reference objects; false at the end of the stream
    bool ReferenceRecord() {
        // The type byte decides the reader for the rest of the record; types without a case here
        // end the scan.
        const auto type = static_cast<RecordType>(m_in.U8());
        switch (type) {
        case RecordType::MessageEnd:
            return false;
        case RecordType::ClassWithId:
        case RecordType::ClassWithMembersAndTypes:
            ClassObjectRecord(type);
            return true;
        case RecordType::ArraySinglePrimitive:
            PrimitiveArrayRecord();
            return true;
        case RecordType::BinaryArray:
            MissionArrayRecord();
            return true;
        default:
            throw NotExpected{};
        }
    }

    // A BigInt or its DigitsArray. Entries are looked up again after each
    // read, since defining an id may move them.
    void ClassObjectRecord(RecordType type) {
        const ClassInfo* info = ClassHeader(type, /*wantValueType=*/false);
        const std::int32_t id = m_lastId;
        if (info == m_schema->bigInt.get()) {
            // m_wrappers and m_numbers grow together, so one slot serves both. The null number
            // means not built yet, and Number replaces it when a member needs it.
            Define(id, Kind::BigInt, static_cast<std::uint32_t>(m_wrappers.size()));
            m_wrappers.emplace_back();
            m_numbers.push_back(BigInt::Null());
            const std::int32_t link = LinkMember();
            At(id).link = link;
            const auto text = static_cast<RecordType>(m_in.U8());
            if (text == RecordType::BinaryObjectString) {
                const std::int32_t stringId = m_in.Id();
                const std::string_view value = m_in.String();
                Define(stringId, Kind::String, AddText(value)).used = true;
                m_wrappers.back() = value;
            } else if (text == RecordType::MemberReference) {
                const std::int32_t stringId = m_in.Id();
                if (!IsDefined(stringId) || At(stringId).kind != Kind::String) {
                    throw NotExpected{};
                }
                // Still the wrapper of this BigInt: nothing since emplace_back has added another.
                m_wrappers.back() = TextOf(stringId);
            } else if (text != RecordType::ObjectNull) {
                throw NotExpected{};
            }
        } else if (info == m_schema->digitsArray.get()) {
            Define(id, Kind::Digits);
            const std::int32_t link = LinkMember();
            const std::int32_t used = m_in.I32();
            At(id).link = link;
            At(id).dataUsed = used;
        } else {
            throw NotExpected{};
        }
    }

    // A member that refers to the next object of a BigInt's chain.
    std::int32_t LinkMember() {
        // A null link is refused, so a BigInt needs both its digits and their words. The target
        // may come later in the stream; Linked checks its kind.
        m_in.Expect(RecordType::MemberReference);
        const std::int32_t id = m_in.Id();
        At(id).used = true;
        return id;
    }

    void PrimitiveArrayRecord() {
        const std::int32_t id = m_in.Id();
        const std::int32_t length = m_in.I32();
        const auto type = static_cast<PrimitiveType>(m_in.U8());
        if (length < 0) {
            throw NotExpected{};
        }
        const auto count = static_cast<std::size_t>(length);
        if (type == PrimitiveType::UInt32) {
            // Dividing avoids an overflow of 4 * count where sizes have 32 bits. With 10 bytes
            // left, 10 / 4 is 2, so a length of 3 is refused.
            if (count > m_in.Remaining() / 4) {
                throw NotExpected{};
            }
            // The words stay in the input until a BigInt takes a copy.
            const std::span<const std::uint8_t> words = m_in.Bytes(4 * count);
            Define(id, Kind::Words, static_cast<std::uint32_t>(m_words.size()));
            m_words.push_back(words);
        } else if (type == PrimitiveType::Boolean) {
            // Each flag takes one byte, so a length beyond the input is refused before memory is
            // allocated for it.
            if (count > m_in.Remaining()) {
                throw NotExpected{};
            }
            auto flags = std::make_shared<std::vector<bool>>(count);
            for (std::size_t i = 0; i < count; ++i) {
                // An element of vector<bool> can't be bound to a bool reference, so each flag is
                // read into a local first.
                bool flag = false;
                Member(flag);
                (*flags)[i] = flag;
            }
            Define(id, Kind::Flags, static_cast<std::uint32_t>(m_flags.size()));
            m_flags.push_back(std::move(flags));
        } else {
            throw NotExpected{};
        }
    }

    void MissionArrayRecord() {
        const std::int32_t id = m_in.Id();
        m_in.Expect(0); // BinaryArrayType::Single
        if (m_in.I32() != 1) {
            throw NotExpected{};
        }
        const std::int32_t length = m_in.I32();
        m_in.Expect(static_cast<std::uint8_t>(BinaryType::Class));
        if (m_in.String() != m_schema->missionElement.className || m_in.I32() != m_libraryId) {
            throw NotExpected{};
        }
        // An element takes at least the nine bytes of a ClassWithId record.
        if (length < 0 || static_cast<std::size_t>(length) > m_in.Remaining() / 9) {
            throw NotExpected{};
        }
        // The list gets its full size up front and must not grow afterwards, since fixups point
        // into its elements. Moving the shared pointer later leaves the elements where they are.
        auto missions =
            std::make_shared<std::vector<MissionInfo>>(static_cast<std::size_t>(length));
        for (MissionInfo& mission : *missions) {
            InlineRecord(mission, *m_schema->missionInfo, SaveRecordLayout::MissionInfoFields());
        }
        Define(id, Kind::Missions, static_cast<std::uint32_t>(m_missions.size()));
        m_missions.push_back(std::move(missions));
    }

    // --- references, once everything is read
    void Resolve() {
        for (const Entry& entry : m_entries) {
            // Undefined ids pass this test, because the numbering may have gaps. If a member
            // refers to one, the loop below refuses it.
            if (entry.kind != Kind::Root && entry.kind != Kind::None && !entry.used) {
                throw NotExpected{}; // an object nothing refers to, or a dangling one
            }
        }
        for (const Fixup& fixup : m_fixups) {
            if (!IsDefined(fixup.id)) {
                throw NotExpected{};
            }
            Entry& entry = At(fixup.id);
            // The kind was fixed by the type of the member, so a flags member that names a BigInt
            // fails here, before the cast.
            if (entry.kind != fixup.kind) {
                throw NotExpected{};
            }
            switch (fixup.kind) {
            case Kind::BigInt:
                *static_cast<BigInt*>(fixup.target) = Number(entry);
                break;
            case Kind::Flags:
                *static_cast<BoolArray*>(fixup.target) = m_flags[entry.slot];
                break;
            case Kind::Missions:
                *static_cast<MissionArray*>(fixup.target) = m_missions[entry.slot];
                break;
            default:
                throw NotExpected{};
            }
        }
    }

    BigInt Number(const Entry& entry) {
        // A number is built on first use and kept. Members that name the same id are all assigned
        // from it instead of each building their own from the stored words.
        BigInt& number = m_numbers[entry.slot];
        if (!number.IsNull()) {
            return number;
        }
        // `entry`, `digits` and `words` all refer into m_entries. They stay valid because Linked
        // calls At only for ids already defined, which never grows the table.
        const Entry& digits = Linked(entry.link, Kind::Digits);
        const Entry& words = Linked(digits.link, Kind::Words);
        DigitsArray storage;
        const std::span<const std::uint8_t> stored = m_words[words.slot];
        // The view was taken as 4 * count bytes, so the division leaves no remainder: 12 bytes
        // give 3 words. All stored words are kept, whatever dataUsed says.
        storage.m_data.resize(stored.size() / 4);
        std::memcpy(storage.m_data.data(), stored.data(), stored.size()); // little-endian words
        storage.m_dataUsed = digits.dataUsed;
        std::optional<std::string> wrapper;
        // An absent text stays absent, which is distinct from a text of length zero.
        if (const auto& text = m_wrappers[entry.slot]) {
            wrapper.emplace(*text);
        }
        try {
            number = BigInt::FromStorage(std::move(storage), std::move(wrapper));
        } catch (const Exception&) {
            throw NotExpected{}; // the general reader names the fault
        }
        return number;
    }

    Entry& Linked(std::int32_t id, Kind kind) {
        if (!IsDefined(id) || At(id).kind != kind) {
            throw NotExpected{};
        }
        return At(id);
    }

    Cursor m_in;
    // Held for the scanner's whole life, because m_classes contains plain pointers into it.
    std::shared_ptr<const SaveRecordSchema> m_schema;
    std::array<const ClassInfo*, 7> m_classes{};
    // The id under which each class brought its metadata, in the order of m_classes; 0 while
    // unseen.
    std::array<std::int32_t, 7> m_metadataIds{};
    std::int32_t m_libraryId = 0;
    std::int32_t m_lastId = 0;
    std::vector<Entry> m_entries;
    std::vector<bool> m_valueIds; // by minus the id: value records seen
    // Views into the input, like m_wrappers; std::string copies are made when a member or a number
    // takes the text.
    std::vector<std::string_view> m_texts;
    std::vector<std::optional<std::string_view>> m_wrappers;
    std::vector<BigInt> m_numbers;
    std::vector<std::span<const std::uint8_t>> m_words; // in the input
    std::vector<BoolArray> m_flags;
    std::vector<MissionArray> m_missions;
    // The target's type is lost in the void pointer, so `kind` must match it: Resolve picks the
    // cast by kind alone. The Member overloads for BigInt, BoolArray and MissionArray pair them
    // up.
    struct Fixup {
        Kind kind;
        std::int32_t id;
        void* target;
    };
    std::vector<Fixup> m_fixups;
};

} // namespace

// The scanner reads from `bytes` until Run returns, but the result holds its own copies. Only the
// two exceptions that mean a different layout become an empty result; others, such as a failed
// allocation, reach the caller.
std::optional<GameData> GameDataRecordScanner::TryRead(std::span<const std::uint8_t> bytes) {
    try {
        return Scanner(bytes).Run();
    } catch (const NotExpected&) {
        return std::nullopt;
    } catch (const nrbf::FormatError&) {
        return std::nullopt;
    }
}

} // namespace tessivane
