/*
 * Writes an object graph as a stream of records, breadth first. Run gives the root an id, writes
 * the header and walks a queue that grows on the way: a class instance or array found in a slot is
 * normally written as a reference and queued on first sight, while new strings and value types in
 * class slots are written in place. Objects, inline values and libraries draw ids from one
 * counter, so changing the order of lookups changes the ids. The graph must stay unchanged during
 * the run, because the queue and the caches point into it.
 */
#include "base/nrbf/Writer.hpp"

#include "base/ArgumentException.hpp"
#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ByteOutput.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/RecordType.hpp"
#include "base/nrbf/StringObject.hpp"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace tessivane::nrbf {

namespace {

// Inline value types nest only as deep as the graph's own structs; deeper
// means a cycle of value types, which has no stream form.
constexpr int kMaxInlineDepth = 512;

// Only arrays of Class elements name a library. The empty view returned for the rest makes
// LibraryId answer 0 and write nothing. The view points into the array, and m_libraries may keep
// it.
std::string_view LibraryOf(const ArrayObject& array) {
    return array.elementType.binaryType == BinaryType::Class
               ? std::string_view(array.elementType.libraryName)
               : std::string_view();
}

std::string Describe(const ClassInfo& info, std::size_t member) {
    return "member '" + info.members[member].name + "' of class '" + info.name + "'";
}

// One run of the writer over one graph: the id counter, the objects seen,
// the libraries and class metadata already sent, and the queue of
// reference objects still to write.
class GraphWriter {
public:
    explicit GraphWriter(std::vector<std::uint8_t>& bytes) : m_out(bytes) {
        m_ids.reserve(64);
        m_queue.reserve(64);
    }

    // The root must have an identity, because ids are keyed by object address; a null or primitive
    // root is refused before a byte is written.
    void Run(const Value& root) {
        const void* identity = root.ObjectIdentity();
        if (identity == nullptr) {
            throw ArgumentException("The root of a stream must be an object.", "root");
        }
        bool isNew = false;
        // The header carries the root's id, so it is drawn first. The counter starts at 1, which
        // makes the root 1.
        const std::int32_t rootId = ObjectId(identity, isNew);
        m_out.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        m_out.I32(rootId);
        m_out.I32(-1);
        m_out.I32(1);
        m_out.I32(0);
        // A string root is complete in its own record and refers to nothing, so it skips the
        // queue. This keeps the queue to class instances and arrays, the two kinds WriteQueued
        // handles.
        if (const auto* text = root.AsString()) {
            WriteStringRecord(rootId, (*text)->value);
        } else {
            m_queue.push_back(&root);
        }
        // NOLINTNEXTLINE(modernize-loop-convert): the queue grows while it is walked.
        for (std::size_t next = 0; next < m_queue.size(); ++next) {
            WriteQueued(*m_queue[next]);
        }
        Begin(RecordType::MessageEnd);
    }

private:
    // The class metadata already sent under a name, and the id of the record that carried it,
    // which later ClassWithId records point to. That id is negative when an inline value was the
    // first instance written.
    struct ClassMap {
        const ClassInfo* info;
        std::int32_t objectId;
    };

    // Ids as the peer hands them out: every lookup of a reference object
    // consumes a number, even when the object already has one, except when
    // it is the object looked up just before.
    std::int32_t ObjectId(const void* identity, bool& isNew) {
        if (identity == m_previous) {
            isNew = false;
            return m_previousId;
        }
        // With A given 1 and B given 2, another lookup of A takes 3 but still returns 1, so a new
        // C gets 4. Looking up C again at once takes nothing.
        const std::int32_t candidate = m_currentId++;
        auto [it, inserted] = m_ids.try_emplace(identity, candidate);
        isNew = inserted;
        m_previous = identity;
        m_previousId = it->second;
        return it->second;
    }

    // Inline values share the counter but use its negative: at 5 the value gets -5 and the next
    // object 6. They are not entered in m_ids, since no reference ever points to them.
    std::int32_t ValueTypeId() { return -(m_currentId++); }

    // The library's id, announcing it with a BinaryLibrary record the first time.
    std::int32_t LibraryId(std::string_view name) {
        // Id 0 stands for no library, and WriteClassHeader picks the system class record by it.
        if (name.empty()) {
            return 0;
        }
        for (const auto& [known, id] : m_libraries) {
            if (known == name) {
                return id;
            }
        }
        // A new name writes a whole record, so a caller in the middle of another record may only
        // pass a name that is already known.
        const std::int32_t id = m_currentId++;
        m_previous = nullptr; // the peer looks up a fresh object here
        m_libraries.emplace_back(name, id);
        Begin(RecordType::BinaryLibrary);
        m_out.I32(id);
        m_out.String(name);
        return id;
    }

    // Every record starts here, so that nulls pending in an array come first.
    void Begin(RecordType type) {
        FlushNulls();
        m_out.U8(static_cast<std::uint8_t>(type));
    }

    void FlushNulls() {
        if (m_pendingNulls == 0) {
            return;
        }
        const std::int32_t count = m_pendingNulls;
        // The count is cleared before writing, and the bytes go straight to m_out because Begin
        // would call back into this method.
        m_pendingNulls = 0;
        if (count == 1) {
            m_out.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (count < 256) {
            // A run of 2 to 255 fits the one-byte count; 256 would wrap to 0 there, so from that
            // length on the 32-bit form is used.
            m_out.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            m_out.U8(static_cast<std::uint8_t>(count));
        } else {
            m_out.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            m_out.I32(count);
        }
    }

    void WriteQueued(const Value& value) {
        // The lookup cannot miss, because ObjectId registers each object before it is queued.
        // Reading m_ids directly also avoids drawing another number from the counter.
        const std::int32_t id = m_ids.at(value.ObjectIdentity());
        if (const auto* object = value.AsClass()) {
            // The object's own library comes before those of its members. For a root in library L1
            // with a member object in L2, the root is 1, L1 is 2, L2 is 3 and the member object 4.
            LibraryId((*object)->classInfo->libraryName);
            WriteClassRecord(**object, id, 0);
        } else if (const auto* array = value.AsArray()) {
            LibraryId(LibraryOf(**array));
            WriteArrayRecord(**array, id, 0);
        }
    }

    void WriteStringRecord(std::int32_t id, std::string_view text) {
        Begin(RecordType::BinaryObjectString);
        m_out.I32(id);
        m_out.String(text);
    }

    void WriteReference(std::int32_t id) {
        Begin(RecordType::MemberReference);
        m_out.I32(id);
    }

    // The libraries a member needs, in the order the peer looks them up.
    void AnnounceMemberLibraries(const MemberType& type, const Value& value) {
        if (type.binaryType == BinaryType::Primitive || type.binaryType == BinaryType::String) {
            return;
        }
        // The library of the actual value goes first, then that of the declared type. They can
        // differ, and swapping them would swap the ids of two new libraries.
        if (const auto* object = value.AsClass()) {
            LibraryId((*object)->classInfo->libraryName);
        } else if (const auto* array = value.AsArray()) {
            LibraryId(LibraryOf(**array));
        }
        if (type.binaryType == BinaryType::Class) {
            LibraryId(type.libraryName);
        }
    }

    // The caller has already matched the class name, so only the member lists are compared.
    // Instances with separate but equal ClassInfo objects can thus share one metadata record.
    static bool Compatible(const ClassInfo& a, const ClassInfo& b) {
        return &a == &b || a.members == b.members;
    }

    void WriteTypeInfo(const MemberType& type) {
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            m_out.U8(static_cast<std::uint8_t>(type.primitiveType));
            break;
        case BinaryType::SystemClass:
            m_out.String(type.className);
            break;
        case BinaryType::Class:
            m_out.String(type.className);
            // A class record is already open here, so this call must only look the id up.
            // AnnounceMemberLibraries has sent the library beforehand; otherwise a BinaryLibrary
            // record would land inside the class record.
            m_out.I32(LibraryId(type.libraryName));
            break;
        default:
            break;
        }
    }

    // Writes the header and then the member values in declaration order. Values are matched to
    // members by position alone, hence the check that both counts agree.
    void WriteClassRecord(const ClassObject& object, std::int32_t id, int depth) {
        if (!object.classInfo) {
            throw ArgumentException("A class instance has no class information.", "root");
        }
        const ClassInfo& info = *object.classInfo;
        if (object.members.size() != info.members.size()) {
            throw ArgumentException("Instance of class '" + info.name + "' has " +
                                        std::to_string(object.members.size()) + " values for " +
                                        std::to_string(info.members.size()) + " members.",
                                    "root");
        }
        // All members are announced before the header starts, because no other record may appear
        // until the header is complete.
        for (std::size_t i = 0; i < info.members.size(); ++i) {
            AnnounceMemberLibraries(info.members[i].type, object.members[i]);
        }
        WriteClassHeader(info, id);
        for (std::size_t i = 0; i < info.members.size(); ++i) {
            WriteMemberValue(info, i, object.members[i], depth);
        }
    }

    void WriteClassHeader(const ClassInfo& info, std::int32_t id) {
        auto known = m_classMaps.find(info.name);
        // A repeated class sends only its own id and the id of the record that holds the metadata.
        // A class with the same name but other members falls through and is sent in full.
        if (known != m_classMaps.end() && Compatible(*known->second.info, info)) {
            Begin(RecordType::ClassWithId);
            m_out.I32(id);
            m_out.I32(known->second.objectId);
            return;
        }
        // Fetched before Begin, since a new library writes a record of its own.
        const std::int32_t libraryId = LibraryId(info.libraryName);
        Begin(libraryId != 0 ? RecordType::ClassWithMembersAndTypes
                             : RecordType::SystemClassWithMembersAndTypes);
        m_out.I32(id);
        m_out.String(info.name);
        m_out.I32(static_cast<std::int32_t>(info.members.size()));
        for (const auto& member : info.members) {
            m_out.String(member.name);
        }
        // The type codes of all members come first and their extra type details follow as a
        // separate list, so the two loops cannot be merged.
        for (const auto& member : info.members) {
            m_out.U8(static_cast<std::uint8_t>(member.type.binaryType));
        }
        for (const auto& member : info.members) {
            WriteTypeInfo(member.type);
        }
        if (libraryId != 0) {
            m_out.I32(libraryId);
        }
        // The first metadata sent under a name stays the one to reuse; a later variant with other
        // members does not replace it.
        if (known == m_classMaps.end()) {
            m_classMaps.emplace(std::string_view(info.name), ClassMap{&info, id});
        }
    }

    void WriteMemberValue(const ClassInfo& info, std::size_t index, const Value& value, int depth) {
        const MemberType& type = info.members[index].type;
        // A primitive member is bare bytes with no record or type code, so the reader relies on
        // the declared type. The held type must match it exactly, and null is refused too.
        if (type.binaryType == BinaryType::Primitive) {
            const PrimitiveValue* primitive = value.AsPrimitive();
            if (primitive == nullptr || TypeOf(*primitive) != type.primitiveType) {
                throw ArgumentException(Describe(info, index) + " must hold a " +
                                            NameOf(type.primitiveType) + ".",
                                        info.members[index].name);
            }
            WriteRaw(*primitive);
            return;
        }
        // Member nulls are written one by one; only array elements are counted into runs.
        if (value.IsNull()) {
            Begin(RecordType::ObjectNull);
            return;
        }
        if (!WriteSlot(value, type.binaryType, depth)) {
            throw ArgumentException(Describe(info, index) + " holds a value its type cannot hold.",
                                    info.members[index].name);
        }
    }

    // A non-null value in a slot declared with `declared`; false when the
    // slot cannot hold it.
    bool WriteSlot(const Value& value, BinaryType declared, int depth) {
        const bool classSlot = declared == BinaryType::Class || declared == BinaryType::SystemClass;
        if (const auto* primitive = value.AsPrimitive()) {
            // A primitive in an Object or class slot has no declared primitive type to go by, so
            // its type code is written ahead of the bytes.
            if (declared != BinaryType::Object && !classSlot) {
                return false;
            }
            Begin(RecordType::MemberPrimitiveTyped);
            m_out.U8(static_cast<std::uint8_t>(TypeOf(*primitive)));
            WriteRaw(*primitive);
            return true;
        }
        if (const auto* text = value.AsString()) {
            if (declared != BinaryType::String && declared != BinaryType::Object) {
                return false;
            }
            bool isNew = false;
            // Strings are matched by object and not by text: two slots sharing a handle give one
            // record and one reference, while equal text in two objects gives two records.
            const std::int32_t id = ObjectId(text->get(), isNew);
            if (isNew) {
                WriteStringRecord(id, (*text)->value);
            } else {
                WriteReference(id);
            }
            return true;
        }
        if (const auto* object = value.AsClass()) {
            if (declared != BinaryType::Object && !classSlot) {
                return false;
            }
            // A value type is written in place only in a class slot; in an Object slot it is
            // referenced and queued. Inline writing does not track identity, so one object held in
            // two class slots is written out twice.
            if ((*object)->valueType && classSlot) {
                // Only inline values recurse, so only they need a limit. A queued record starts at
                // depth 0 and may hold 512 nested levels; the next one throws.
                if (depth >= kMaxInlineDepth) {
                    throw ArgumentException("Value types nest deeper than " +
                                                std::to_string(kMaxInlineDepth) + " levels.",
                                            "root");
                }
                WriteClassRecord(**object, ValueTypeId(), depth + 1);
                return true;
            }
            ScheduleReference(value);
            return true;
        }
        // Only arrays get this far, since nulls were handled by the callers and the other kinds
        // returned above.
        if (declared == BinaryType::Primitive || declared == BinaryType::String) {
            return false;
        }
        ScheduleReference(value);
        return true;
    }

    // The reference goes out now and the object's record later, when the queue reaches it. An
    // object that refers back to itself ends here too, as it already has an id and is not queued
    // again.
    void ScheduleReference(const Value& value) {
        bool isNew = false;
        const std::int32_t id = ObjectId(value.ObjectIdentity(), isNew);
        if (isNew) {
            // The queue keeps the address of the slot in the graph, not a copy.
            m_queue.push_back(&value);
        }
        WriteReference(id);
    }

    void WriteArrayRecord(const ArrayObject& array, std::int32_t id, int depth) {
        // Checked first, so lengths[0] below exists and the element loops stay within
        // array.elements.
        const std::size_t count = CheckedElementCount(array);
        const bool zeroBased = array.lowerBounds.empty() || array.lowerBounds[0] == 0;
        const BinaryType element = array.elementType.binaryType;
        // The short records have room for just an id and a length, so another lower bound, more
        // dimensions or another element type needs the full BinaryArray form.
        if (array.arrayType == BinaryArrayType::Single && array.Rank() == 1 && zeroBased &&
            (element == BinaryType::Primitive || element == BinaryType::String ||
             element == BinaryType::Object)) {
            Begin(element == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                  : element == BinaryType::String  ? RecordType::ArraySingleString
                                                   : RecordType::ArraySingleObject);
            m_out.I32(id);
            m_out.I32(array.lengths[0]);
            if (element == BinaryType::Primitive) {
                m_out.U8(static_cast<std::uint8_t>(array.elementType.primitiveType));
            }
        } else {
            // The library id is needed in the middle of the record, so it is settled before Begin,
            // when a BinaryLibrary record can still be written.
            const std::int32_t libraryId =
                element == BinaryType::Class ? LibraryId(array.elementType.libraryName) : 0;
            Begin(RecordType::BinaryArray);
            m_out.I32(id);
            m_out.U8(static_cast<std::uint8_t>(array.arrayType));
            m_out.I32(static_cast<std::int32_t>(array.Rank()));
            for (const std::int32_t length : array.lengths) {
                m_out.I32(length);
            }
            if (HasLowerBounds(array.arrayType)) {
                for (std::size_t i = 0; i < array.Rank(); ++i) {
                    // Missing lower bounds mean zero, but this kind of array must still send one
                    // per dimension.
                    m_out.I32(array.lowerBounds.empty() ? 0 : array.lowerBounds[i]);
                }
            }
            m_out.U8(static_cast<std::uint8_t>(element));
            if (element == BinaryType::Class) {
                m_out.String(array.elementType.className);
                m_out.I32(libraryId);
            } else {
                WriteTypeInfo(array.elementType);
            }
        }
        WriteElements(array, count, depth);
    }

    static std::size_t CheckedElementCount(const ArrayObject& array) {
        if (array.lengths.empty() ||
            (!array.lowerBounds.empty() && array.lowerBounds.size() != array.lengths.size())) {
            throw ArgumentException("An array needs one length and lower bound per dimension.",
                                    "root");
        }
        // Elements are one flat list: lengths 2 and 3 need exactly 6, and a zero in any dimension
        // needs an empty list.
        std::size_t count = 1;
        for (const std::int32_t length : array.lengths) {
            if (length < 0) {
                throw ArgumentException("An array length is negative.", "root");
            }
            count *= static_cast<std::size_t>(length);
        }
        if (count != array.elements.size()) {
            throw ArgumentException("An array's dimensions give " + std::to_string(count) +
                                        " elements but it holds " +
                                        std::to_string(array.elements.size()) + ".",
                                    "root");
        }
        return count;
    }

    void WriteElements(const ArrayObject& array, std::size_t count, int depth) {
        const MemberType& type = array.elementType;
        // Primitive elements follow each other as bare bytes, so a null or an element of another
        // type could not be expressed and is refused.
        if (type.binaryType == BinaryType::Primitive) {
            for (std::size_t i = 0; i < count; ++i) {
                const PrimitiveValue* primitive = array.elements[i].AsPrimitive();
                if (primitive == nullptr || TypeOf(*primitive) != type.primitiveType) {
                    throw ArgumentException("Element " + std::to_string(i) + " of a " +
                                                NameOf(type.primitiveType) +
                                                " array has another type.",
                                            "root");
                }
                WriteRaw(*primitive);
            }
            return;
        }
        // The peer folds runs of nulls only in single-dimension arrays.
        const bool foldNulls = array.arrayType == BinaryArrayType::Single ||
                               array.arrayType == BinaryArrayType::SingleOffset;
        for (std::size_t i = 0; i < count; ++i) {
            const Value& value = array.elements[i];
            if (value.IsNull()) {
                // Nulls are only counted here. For null, null, "a" the string's Begin first writes
                // one run of 2, then the string record.
                ++m_pendingNulls;
                // Flushing at once keeps the count at 1, so each null becomes its own ObjectNull
                // record.
                if (!foldNulls) {
                    FlushNulls();
                }
                continue;
            }
            if (!WriteSlot(value, type.binaryType, depth)) {
                throw ArgumentException("Element " + std::to_string(i) +
                                            " of an array does not fit its element type.",
                                        "root");
            }
        }
        // Nulls at the end have no later element whose record would push them out.
        FlushNulls();
    }

    // Writes the value without a type code; where the stream needs one, the caller has written it.
    void WriteRaw(const PrimitiveValue& value) {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    m_out.U8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, CharValue>) {
                    m_out.Utf8(v.codePoint);
                } else if constexpr (std::is_same_v<T, DecimalValue>) {
                    // A decimal travels as text, unlike the other numbers, which are written raw.
                    m_out.String(v.Text());
                } else if constexpr (std::is_same_v<T, TimeSpanValue>) {
                    m_out.Raw(v.ticks);
                } else if constexpr (std::is_same_v<T, DateTimeValue>) {
                    m_out.Raw(v.raw);
                } else {
                    m_out.Raw(v);
                }
            },
            value);
    }

    ByteOutput m_out;
    std::int32_t m_currentId = 1;
    // The object looked up last, for the shortcut in ObjectId. Null matches no object, so clearing
    // it makes the next lookup draw a number.
    const void* m_previous = nullptr;
    std::int32_t m_previousId = 0;
    // Nulls of the current array not yet written. Bytes that bypass Begin must not be written into
    // a record sequence while this is above zero.
    std::int32_t m_pendingNulls = 0;
    std::unordered_map<const void*, std::int32_t> m_ids;
    // Names are views into the graph's own strings, as are the keys of m_classMaps.
    std::vector<std::pair<std::string_view, std::int32_t>> m_libraries;
    std::unordered_map<std::string_view, ClassMap> m_classMaps;
    std::vector<const Value*> m_queue;
};

} // namespace

std::vector<std::uint8_t> Writer::Write(const Value& root) {
    std::vector<std::uint8_t> bytes;
    WriteTo(root, bytes);
    return bytes;
}

// Each call uses a new GraphWriter, so ids, libraries and class metadata start afresh and nothing
// is shared between two streams. The reserve keeps what out already holds and makes room for the
// many small writes.
void Writer::WriteTo(const Value& root, std::vector<std::uint8_t>& out) {
    out.reserve(out.size() + 4096);
    GraphWriter writer(out);
    writer.Run(root);
}

} // namespace tessivane::nrbf
