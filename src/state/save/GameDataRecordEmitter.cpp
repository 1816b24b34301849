/*
 * Writes a GameData as one binary save record, walking the state directly and appending to the
 * caller's byte vector. Run emits the stream header, the library and the root with its value
 * records inline; a member that refers to an object gets only a reference, while the object itself
 * waits in a queue. The queue is then written in order, and writing one object can lengthen it.
 * Ids come from one running counter, so the order in which members are visited decides the
 * numbering and with it the bytes. The counter and tables are never reset, so an Emitter serves
 * one Run.
 */
#include "state/save/GameDataRecordEmitter.hpp"

#include "base/nrbf/BinaryType.hpp"
#include "base/nrbf/ByteOutput.hpp"
#include "base/nrbf/PrimitiveType.hpp"
#include "base/nrbf/RecordType.hpp"
#include "state/save/SaveRecordLayout.hpp"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace tessivane {

namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Ids of the objects met so far: a small open-addressing table, because a
// record holds about a hundred objects and a node per entry costs more than
// the whole lookup.
class IdTable {
public:
    // The size must stay a power of two, because Locate wraps its index with size - 1 as a bit
    // mask.
    IdTable() : m_slots(256) {}

    // The id of `key`, or `candidate` (then recorded) when it has none.
    std::int32_t FindOrAdd(const void* key, std::int32_t candidate, bool& added) {
        // Growing comes before the lookup, since it would invalidate the slot reference taken
        // below. The table stays at most half full: with 256 slots, the call made at 128 entries
        // sees 258 > 256 and doubles it.
        if ((m_count + 1) * 2 > m_slots.size()) {
            Grow();
        }
        Slot& slot = Locate(m_slots, key);
        added = slot.key == nullptr;
        if (added) {
            slot = {key, candidate};
            ++m_count;
        }
        return slot.id;
    }

    // A key that was never added gives 0, the id of an empty slot; real ids start at 1.
    std::int32_t Find(const void* key) { return Locate(m_slots, key).id; }

private:
    // A null key marks a free slot, so null can't itself be stored.
    struct Slot {
        const void* key = nullptr;
        std::int32_t id = 0;
    };

    // Probes linearly from the hashed position and returns either the key's slot or the free slot
    // where it belongs. The loop has no other exit, so the table must always keep a free slot,
    // which the half-full limit ensures.
    static Slot& Locate(std::vector<Slot>& slots, const void* key) {
        const std::size_t mask = slots.size() - 1;
        // Mixed in 64 bits whatever the pointer width, so the high half is
        // well defined (and well spread) on 32-bit targets too.
        std::uint64_t hash = reinterpret_cast<std::uintptr_t>(key);
        hash ^= hash >> 17;
        hash *= 0x9E3779B97F4A7C15ull;
        for (std::size_t i = (hash >> 32) & mask;; i = (i + 1) & mask) {
            if (slots[i].key == key || slots[i].key == nullptr) {
                return slots[i];
            }
        }
    }

    // Positions depend on the table size, so each entry is placed anew; m_count stays as it is
    // because the entries are the same.
    void Grow() {
        std::vector<Slot> bigger(m_slots.size() * 2);
        for (const Slot& slot : m_slots) {
            if (slot.key != nullptr) {
                Locate(bigger, slot.key) = slot;
            }
        }
        m_slots = std::move(bigger);
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

class Emitter {
public:
    Emitter(const SaveRecordSchema& schema, std::vector<std::uint8_t>& out)
        : m_schema(schema), m_bytes(out) {
        m_queue.reserve(96);
        m_strings.reserve(32);
    }

    void Run(const GameData& data) {
        bool isNew = false;
        // The root is the first lookup and gets id 1, the library then takes 2, and the first
        // inline value record becomes -3.
        const std::int32_t rootId = ObjectId(&data, isNew);
        U8(RecordType::SerializedStreamHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        // The library is announced when the root is written.
        m_libraryId = m_currentId++;
        m_previous = nullptr;
        U8(RecordType::BinaryLibrary);
        I32(m_libraryId);
        String(m_schema.LibraryName());

        Header(*m_schema.gameData, rootId);
        Inline(data.gameInfo, *m_schema.gameInformation, SaveRecordLayout::GameInformationFields());
        Member(data.whichFloor);
        Member(data.onScreenFloor);
        Inline(data.floorInfo, *m_schema.floorInformation,
               SaveRecordLayout::FloorInformationFields());
        Member(data.lastLogin);

        // Writing a queued object may queue more: index, not iterators.
        // NOLINTNEXTLINE(modernize-loop-convert)
        for (std::size_t next = 0; next < m_queue.size(); ++next) {
            // First in, first out: if the root refers to BigInts A and B, the records come out as
            // A, B, digits of A, digits of B, words of A, words of B.
            WriteQueued(m_queue[next]);
        }
        U8(RecordType::MessageEnd);
    }

private:
    enum class Kind { BigInt, Digits, Words, Flags, Missions };
    struct Queued {
        Kind kind;
        const void* object;
        const void* key;
    };

    // The table's key of an object. A BigInt's value, its storage and its
    // words can share an address (first members), so they are told apart
    // by a tag in the low bits, which alignment leaves free.
    static const void* KeyOf(Kind kind, const void* object) {
        const auto tag = kind == Kind::Digits ? 1u : kind == Kind::Words ? 2u : 0u;
        // The key is only compared and hashed, never dereferenced.
        return reinterpret_cast<const void*>( // NOLINT(performance-no-int-to-ptr)
            reinterpret_cast<std::uintptr_t>(object) | tag);
    }

    // --- bytes
    template <typename T>
    void U8(T value) {
        m_bytes.U8(value);
    }
    template <typename T>
    void Raw(T value) {
        m_bytes.Raw(value);
    }
    void I32(std::int32_t value) { m_bytes.I32(value); }
    void String(std::string_view text) { m_bytes.String(text); }

    // --- ids, as the peer hands them out
    std::int32_t ObjectId(const void* identity, bool& isNew) {
        if (identity == m_previous) {
            isNew = false;
            return m_previousId;
        }
        // The counter advances even when the identity is already known, which leaves gaps. With
        // the counter at 5, the lookups A, B, A, C give 5, 6, 5, 8: the second A uses up 7. Only
        // an immediate repeat, caught above, costs nothing.
        const std::int32_t id = m_ids.FindOrAdd(identity, m_currentId++, isNew);
        m_previous = identity;
        m_previousId = id;
        return id;
    }

    // Equal texts are one string object of the record.
    const void* StringIdentity(const std::string& text) {
        // Compares contents, so equal texts in different members share the address of the first
        // one met. The pointers refer into the GameData, which must not change during the run.
        for (const std::string* known : m_strings) {
            if (*known == text) {
                return known;
            }
        }
        m_strings.push_back(&text);
        return &text;
    }

    // --- class records
    void Header(const ClassInfo& info, std::int32_t id) {
        // The first record of a class carries its full metadata; later ones give only their own id
        // and the id of that first record, which may be negative for a value record. Zero means
        // not yet written.
        const std::size_t slot = ClassSlot(info);
        if (m_classIds[slot] != 0) {
            U8(RecordType::ClassWithId);
            I32(id);
            I32(m_classIds[slot]);
            return;
        }
        m_classIds[slot] = id;
        U8(RecordType::ClassWithMembersAndTypes);
        I32(id);
        String(info.name);
        I32(static_cast<std::int32_t>(info.members.size()));
        for (const auto& member : info.members) {
            String(member.name);
        }
        for (const auto& member : info.members) {
            U8(member.type.binaryType);
        }
        for (const auto& member : info.members) {
            TypeInfo(member.type);
        }
        I32(m_libraryId);
    }

    void TypeInfo(const MemberType& type) {
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            U8(type.primitiveType);
            break;
        case BinaryType::Class:
            String(type.className);
            I32(m_libraryId);
            break;
        default:
            break;
        }
    }

    // Matches by address, not by name, and stops only on a match: `info` must be one of the
    // schema's own seven objects.
    std::size_t ClassSlot(const ClassInfo& info) const {
        const std::array<const ClassInfo*, 7> classes{
            m_schema.gameData.get(),         m_schema.gameInformation.get(),
            m_schema.floorInformation.get(), m_schema.productInfo.get(),
            m_schema.missionInfo.get(),      m_schema.bigInt.get(),
            m_schema.digitsArray.get()};
        std::size_t slot = 0;
        while (classes[slot] != &info) {
            ++slot;
        }
        return slot;
    }

    // The negative id uses up a number of the shared counter. Fields are written in the order of
    // the layout table, each through the Member overload for its type.
    template <typename Record>
    void Inline(const Record& record, const ClassInfo& info,
                std::span<const RecordField<Record>> fields) {
        Header(info, -(m_currentId++));
        for (const auto& field : fields) {
            std::visit([&](auto Record::*member) { Member(record.*member); }, field.member);
        }
    }

    // --- member values
    void Member(bool value) { U8(static_cast<std::uint8_t>(value ? 1 : 0)); }
    void Member(std::int32_t value) { I32(value); }
    void Member(float value) { Raw(value); }

    // A text is written in place where it is first met, unlike the other reference objects, which
    // are queued. A null text takes no id.
    void Member(const std::optional<std::string>& text) {
        if (!text) {
            U8(RecordType::ObjectNull);
            return;
        }
        bool isNew = false;
        const std::int32_t id = ObjectId(StringIdentity(*text), isNew);
        if (isNew) {
            U8(RecordType::BinaryObjectString);
            I32(id);
            String(*text);
        } else {
            U8(RecordType::MemberReference);
            I32(id);
        }
    }

    // The key is the Identity of the number, so members with the same Identity refer to one record
    // and the value is queued once.
    void Member(const BigInt& number) {
        if (number.IsNull()) {
            U8(RecordType::ObjectNull);
            return;
        }
        Reference(Kind::BigInt, number.Identity());
    }

    void Member(const BoolArray& flags) {
        if (!flags) {
            U8(RecordType::ObjectNull);
            return;
        }
        Reference(Kind::Flags, flags.get());
    }

    void Member(const MissionArray& missions) {
        if (!missions) {
            U8(RecordType::ObjectNull);
            return;
        }
        Reference(Kind::Missions, missions.get());
    }

    void Member(const ProductInfo& product) {
        Inline(product, *m_schema.productInfo, SaveRecordLayout::ProductInfoFields());
    }

    // Writes only a reference, even for a new object, whose record follows from the queue. The
    // assertion guarantees the two free low bits that KeyOf uses for its tags 1 and 2.
    void Reference(Kind kind, const void* object) {
        static_assert(alignof(DigitsArray) >= 4 && alignof(BigInt::Value) >= 4);
        const void* key = KeyOf(kind, object);
        bool isNew = false;
        const std::int32_t id = ObjectId(key, isNew);
        if (isNew) {
            m_queue.push_back({kind, object, key});
        }
        U8(RecordType::MemberReference);
        I32(id);
    }

    // --- reference objects
    void WriteQueued(const Queued& queued) {
        // `queued` lies inside m_queue, and Reference may reallocate that vector. The key, kind
        // and object are therefore read before anything is appended, and `queued` must not be
        // touched afterwards.
        const std::int32_t id = m_ids.Find(queued.key);
        switch (queued.kind) {
        case Kind::BigInt: {
            const auto& value = *static_cast<const BigInt::Value*>(queued.object);
            Header(*m_schema.bigInt, id);
            Reference(Kind::Digits, &value.m_digits);
            Member(value.m_StringWrapper);
            break;
        }
        case Kind::Digits: {
            const auto& digits = *static_cast<const DigitsArray*>(queued.object);
            Header(*m_schema.digitsArray, id);
            Reference(Kind::Words, &digits.m_data);
            I32(digits.m_dataUsed);
            break;
        }
        case Kind::Words: {
            const auto& words = *static_cast<const WordVector*>(queued.object);
            // The whole storage is written, not just the first m_dataUsed words, so unused words
            // are kept too.
            PrimitiveArrayHeader(id, words.size(), PrimitiveType::UInt32);
            for (const std::uint32_t word : words) {
                Raw(word);
            }
            break;
        }
        case Kind::Flags: {
            const auto& flags = *static_cast<const std::vector<bool>*>(queued.object);
            PrimitiveArrayHeader(id, flags.size(), PrimitiveType::Boolean);
            for (const bool flag : flags) {
                Member(flag);
            }
            break;
        }
        case Kind::Missions: {
            const auto& missions = *static_cast<const std::vector<MissionInfo>*>(queued.object);
            U8(RecordType::BinaryArray);
            I32(id);
            U8(static_cast<std::uint8_t>(0)); // BinaryArrayType::Single
            I32(1);
            I32(static_cast<std::int32_t>(missions.size()));
            U8(BinaryType::Class);
            String(m_schema.missionElement.className);
            I32(m_libraryId);
            // Elements are inline value records: the first mission carries the class metadata and
            // the following ones refer back to it. An empty list ends after the array header.
            for (const MissionInfo& mission : missions) {
                Inline(mission, *m_schema.missionInfo, SaveRecordLayout::MissionInfoFields());
            }
            break;
        }
        }
    }

    void PrimitiveArrayHeader(std::int32_t id, std::size_t length, PrimitiveType type) {
        U8(RecordType::ArraySinglePrimitive);
        I32(id);
        I32(static_cast<std::int32_t>(length));
        U8(type);
    }

    const SaveRecordSchema& m_schema;
    nrbf::ByteOutput m_bytes;
    std::int32_t m_currentId = 1;
    std::int32_t m_libraryId = 0;
    const void* m_previous = nullptr;
    std::int32_t m_previousId = 0;
    IdTable m_ids;
    std::array<std::int32_t, 7> m_classIds{};
    std::vector<const std::string*> m_strings;
    std::vector<Queued> m_queue;
};

} // namespace

void GameDataRecordEmitter::Emit(const GameData& data, const SaveRecordSchema& schema,
                                 std::vector<std::uint8_t>& out) {
    out.reserve(out.size() + 8192);
    Emitter(schema, out).Run(data);
}

} // namespace tessivane
