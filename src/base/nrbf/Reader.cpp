/*
 * Turns a byte stream into a linked graph of strings, class instances and arrays, and returns the
 * root's value. One pass over the records registers each object as a node under its id, fills the
 * slots whose values lie inline, and notes each reference as a fixup and a pending edge. Only
 * after the last record are references resolved, cycles and excessive depth refused, and the noted
 * slots filled, in that order. Sizes claimed by the stream are checked against the bytes left,
 * plus an allowance for runs of nulls, before elements are read. Failures report the offset of the
 * offending data.
 */
#include "base/nrbf/Reader.hpp"

#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ByteInput.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/FormatError.hpp"
#include "base/nrbf/RecordType.hpp"
#include "base/nrbf/StringObject.hpp"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace tessivane::nrbf {

namespace {

constexpr std::int32_t kMaxRank = 32; // the runtime's own limit

// Object id -> node. Ids of well-formed streams are small numbers, kept in a
// flat table as long as the input's size justifies it; others go to a map.
class IdTable {
public:
    // Marks an empty slot and a failed lookup; node numbers are positions in a vector and cannot
    // reach this value.
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    // The limit ties the flat tables' size to the input: for a 100-byte stream, ids of magnitude 0
    // to 115 are flat and id 2000000000 goes to the map instead of forcing a huge table.
    explicit IdTable(std::size_t inputSize) : m_denseLimit(inputSize + 16) {}

    // False when the id is already taken.
    bool Insert(std::int32_t id, std::size_t node) {
        // With growing allowed, a null slot can only mean that the id is at or above the dense
        // limit, so each id has exactly one home.
        if (std::size_t* slot = DenseSlot(id, true)) {
            if (*slot != kNone) {
                return false;
            }
            *slot = node;
            return true;
        }
        return m_sparse.try_emplace(id, node).second;
    }

    std::size_t Find(std::int32_t id) const {
        // Chooses between table and map by the same limit as Insert. An id below the limit but
        // past the table's present end was not inserted, so the map need not be asked.
        if (const std::size_t index = Magnitude(id); index < m_denseLimit) {
            const std::vector<std::size_t>& table = id < 0 ? m_negative : m_positive;
            return index < table.size() ? table[index] : kNone;
        }
        auto it = m_sparse.find(id);
        return it == m_sparse.end() ? kNone : it->second;
    }

    // Reverse lookup by a linear search through the tables, used just to name an object in the
    // cycle error. Returning 0 for an unknown node is unambiguous because Register refuses id 0.
    std::int32_t IdOf(std::size_t node) const {
        for (std::size_t i = 0; i < m_positive.size(); ++i) {
            if (m_positive[i] == node) {
                return static_cast<std::int32_t>(i);
            }
        }
        for (std::size_t i = 0; i < m_negative.size(); ++i) {
            if (m_negative[i] == node) {
                return -static_cast<std::int32_t>(i);
            }
        }
        for (const auto& [id, index] : m_sparse) {
            if (index == node) {
                return id;
            }
        }
        return 0;
    }

private:
    static std::size_t Magnitude(std::int32_t id) {
        // Widening to 64 bits before negating matters for -2147483648, whose magnitude does not
        // fit in 32 bits.
        return id < 0 ? static_cast<std::size_t>(-static_cast<std::int64_t>(id))
                      : static_cast<std::size_t>(id);
    }

    std::size_t* DenseSlot(std::int32_t id, bool grow) {
        const std::size_t index = Magnitude(id);
        if (index >= m_denseLimit) {
            return nullptr;
        }
        // Negative ids have their own table, so 5 and -5 are different objects although both use
        // index 5.
        std::vector<std::size_t>& table = id < 0 ? m_negative : m_positive;
        if (index >= table.size()) {
            if (!grow) {
                return nullptr;
            }
            // Doubling keeps ids that arrive in ascending order from resizing the table each time.
            // The cap still leaves room for the index, which is below the limit: with limit 116, a
            // table of 100 asked for index 100 grows to 116, not 200.
            table.resize(std::min(m_denseLimit, std::max<std::size_t>(index + 1, table.size() * 2)),
                         kNone);
        }
        return &table[index];
    }

    std::size_t m_denseLimit;
    std::vector<std::size_t> m_positive;
    std::vector<std::size_t> m_negative;
    std::unordered_map<std::int32_t, std::size_t> m_sparse;
};

// One run of the reader over one stream.
class GraphReader {
public:
    GraphReader(std::span<const std::uint8_t> bytes, const Reader::Options& options)
        : m_in(bytes), m_options(options), m_nullBudget(options.maxNullExpansion),
          m_reserveBudget(bytes.size()), m_ids(bytes.size()) {
        // Typical streams hold about one object per 16 bytes.
        const std::size_t objects = std::min<std::size_t>(bytes.size() / 16, 4096);
        // The cap bounds what is allocated before any record is read: 1600 bytes reserve room for
        // 100 objects, while a megabyte reserves 4096 and grows from there.
        m_nodes.reserve(objects);
        m_edges.reserve(objects);
        m_fixups.reserve(objects);
        m_pendingEdges.reserve(objects);
    }

    // The order of the last steps is binding. ResolveReferences adds the reference edges that
    // CheckGraphShape needs, and Link must wait until cycles are ruled out, because objects that
    // hold each other through shared pointers would not be freed.
    Value Run() {
        const std::int32_t rootId = ReadHeader();
        ReadTopLevelRecords();
        if (m_in.Remaining() != 0) {
            m_in.Fail(std::to_string(m_in.Remaining()) + " bytes follow the MessageEnd record");
        }
        const std::size_t root = m_ids.Find(rootId);
        // The root is looked up only now because its record may stand anywhere in the stream.
        // Offset 1 is where the root id lies, right after the header's type byte.
        if (root == IdTable::kNone) {
            ByteInput::FailAt(1, "root object " + std::to_string(rootId) + " is not in the stream");
        }
        ResolveReferences();
        CheckGraphShape();
        Link();
        return m_nodes[root].value;
    }

private:
    // An object of the graph, in the order its record was read.
    struct Node {
        Value value;
    };

    // A slot whose value is a MemberReference, filled once the stream is read.
    struct Fixup {
        // Points at the vector inside the owning object, which its node keeps alive, and pairs it
        // with an index. A pointer to the element itself would dangle when the vector grows.
        std::vector<Value>* slots;
        std::size_t index;
        std::int32_t targetId;
        std::size_t offset;
    };

    // An edge of the graph: owner node holds target node (inline or by reference).
    struct Edge {
        // Both ends are positions in m_nodes, not ids; the offset is kept so that a later failure
        // can name the record that made the edge.
        std::size_t from;
        std::size_t to;
        std::size_t offset;
    };

    // Reads the record type, root id, header id and two version numbers, and returns the root id.
    // The root cannot be checked here, since no object has been read yet.
    std::int32_t ReadHeader() {
        if (m_in.Remaining() == 0) {
            m_in.Fail("empty stream");
        }
        const std::uint8_t type = m_in.U8("record type");
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            ByteInput::FailAt(0, "stream does not start with a SerializationHeader record (found " +
                                     ByteInput::Hex(type) + ")");
        }
        const std::int32_t rootId = m_in.I32("SerializationHeader");
        m_in.I32("SerializationHeader"); // header id: no headers in a saved graph
        const std::size_t versionAt = m_in.Offset();
        const std::int32_t major = m_in.I32("SerializationHeader");
        const std::int32_t minor = m_in.I32("SerializationHeader");
        if (major != 1 || minor != 0) {
            ByteInput::FailAt(versionAt, "unsupported format version " + std::to_string(major) +
                                             "." + std::to_string(minor));
        }
        return rootId;
    }

    // Loops until MessageEnd. Running out of bytes first is a failure, as the next type byte
    // cannot be read. Objects found here start at depth 0 and are not inlined, so their classes
    // are not marked as value types.
    void ReadTopLevelRecords() {
        for (;;) {
            const std::size_t at = m_in.Offset();
            const std::uint8_t type = m_in.U8("record type");
            switch (static_cast<RecordType>(type)) {
            case RecordType::MessageEnd:
                return;
            case RecordType::BinaryLibrary:
                ReadLibrary(at);
                break;
            default:
                ReadObjectRecord(static_cast<RecordType>(type), at, 0, false, "at top level");
            }
        }
    }

    // Sorts a refused type byte into three messages: a known record in the wrong place, a method
    // call, or an unknown code. BinaryLibrary needs no case because both callers of
    // ReadObjectRecord handle it beforehand.
    static std::string DescribeMisplaced(std::uint8_t type, const char* where) {
        switch (static_cast<RecordType>(type)) {
        case RecordType::SerializedStreamHeader:
        case RecordType::MemberPrimitiveTyped:
        case RecordType::MemberReference:
        case RecordType::ObjectNull:
        case RecordType::MessageEnd:
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
            return "record type " + ByteInput::Hex(type) + " is not allowed " + where;
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            return "method call record " + ByteInput::Hex(type) + " is not part of an object graph";
        default:
            return "unknown record type " + ByteInput::Hex(type);
        }
    }

    void ReadLibrary(std::size_t at) {
        const std::int32_t id = m_in.I32("BinaryLibrary");
        std::string name = m_in.String("library name");
        // Library ids live in a map of their own, so a library and an object may carry the same
        // number without a clash.
        if (!m_libraries.try_emplace(id, std::move(name)).second) {
            ByteInput::FailAt(at, "library id " + std::to_string(id) + " is defined twice");
        }
    }

    const std::string& LibraryName(std::size_t at, std::int32_t id) const {
        auto it = m_libraries.find(id);
        if (it == m_libraries.end()) {
            ByteInput::FailAt(at, "library id " + std::to_string(id) + " was not defined");
        }
        return it->second;
    }

    // Gives the object the next node number and ties its id to it. `at` is the offset of the
    // record's type byte. Callers register an object before reading its contents, so a parent gets
    // a lower number than the objects nested in it, and a repeated id fails before the contents
    // are read.
    std::size_t Register(std::size_t at, std::int32_t id, Value value) {
        if (id == 0) {
            ByteInput::FailAt(at, "object id 0 is not allowed");
        }
        const std::size_t node = m_nodes.size();
        if (!m_ids.Insert(id, node)) {
            ByteInput::FailAt(at, "object id " + std::to_string(id) + " is used twice");
        }
        m_nodes.push_back(Node{std::move(value)});
        return node;
    }

    // Bounds the recursion between object and slot reading, and so the call stack. Top-level
    // records have depth 0, so a maxDepth of 3 admits depths 0 to 3. Depth that arises through
    // references is not seen here and is left to CheckGraphShape.
    void CheckDepth(std::size_t at, std::size_t depth) const {
        if (depth > m_options.maxDepth) {
            ByteInput::FailAt(at, "records nest deeper than " + std::to_string(m_options.maxDepth) +
                                      " levels");
        }
    }

    // An object record whose type byte at `at` was read; returns its node.
    // This is the one list of the record types that define an object: any
    // other type fails, described as misplaced `where` it was found.
    std::size_t ReadObjectRecord(RecordType type, std::size_t at, std::size_t depth, bool inlined,
                                 const char* where) {
        CheckDepth(at, depth);
        switch (type) {
        case RecordType::BinaryObjectString: {
            const std::int32_t id = m_in.I32("BinaryObjectString");
            auto text = std::make_shared<StringObject>(StringObject{m_in.String("string value")});
            return Register(at, id, Value(std::move(text)));
        }
        case RecordType::ClassWithId:
            return ReadClassWithId(at, depth, inlined);
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClassWithMetadata(type, at, depth, inlined);
        case RecordType::ArraySinglePrimitive:
            return ReadArraySinglePrimitive(at);
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return ReadArraySingle(type, at, depth);
        case RecordType::BinaryArray:
            return ReadBinaryArray(at, depth);
        default:
            ByteInput::FailAt(at, DescribeMisplaced(static_cast<std::uint8_t>(type), where));
        }
    }

    // --- classes -----------------------------------------------------------

    MemberType ReadTypeInfo(BinaryType binaryType) {
        MemberType type;
        type.binaryType = binaryType;
        // Types that fall to the default case, such as String and Object, carry no further bytes.
        // Reading any for them would shift everything that follows.
        switch (binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            type.primitiveType = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            type.className = m_in.String("class name");
            break;
        case BinaryType::Class: {
            type.className = m_in.String("class name");
            // Taken in a statement of its own, because the order in which call arguments are
            // evaluated is not fixed: the offset could otherwise be that of the byte after the id.
            const std::size_t at = m_in.Offset();
            type.libraryName = LibraryName(at, m_in.I32("library id"));
            break;
        }
        default:
            break;
        }
        return type;
    }

    PrimitiveType ReadPrimitiveType() {
        const std::size_t at = m_in.Offset();
        const std::uint8_t code = m_in.U8("primitive type");
        // Null and String are refused as well, since ReadRaw has no raw encoding for them.
        if (!IsValuePrimitiveType(code)) {
            ByteInput::FailAt(at, "invalid primitive type " + std::to_string(code));
        }
        return static_cast<PrimitiveType>(code);
    }

    // Reads a class description followed by its first instance. The layout is id, name, member
    // names, then for typed records all type codes and after them all extra type information, then
    // the library id for classes outside the system library, and finally the values.
    std::size_t ReadClassWithMetadata(RecordType type, std::size_t at, std::size_t depth,
                                      bool inlined) {
        auto info = std::make_shared<ClassInfo>();
        const std::int32_t id = m_in.I32("class record");
        info->name = m_in.String("class name");
        const std::size_t countAt = m_in.Offset();
        const std::int32_t count = m_in.Count("member count");
        // Each member name takes at least its length byte, so a count above the bytes left cannot
        // be honest. The check must come before the reserve, which would otherwise allocate
        // whatever the stream claims.
        if (static_cast<std::size_t>(count) > m_in.Remaining()) {
            ByteInput::FailAt(countAt, "member count " + std::to_string(count) + " exceeds the " +
                                           std::to_string(m_in.Remaining()) + " bytes left");
        }
        info->members.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            info->members.push_back({m_in.String("member name"), {}});
        }
        const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                           type == RecordType::ClassWithMembersAndTypes;
        if (typed) {
            m_in.Need(static_cast<std::size_t>(count), "member types");
            for (auto& member : info->members) {
                const std::size_t typeAt = m_in.Offset();
                const std::uint8_t code = m_in.U8("member type");
                if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                    ByteInput::FailAt(typeAt, "invalid binary type " + std::to_string(code) +
                                                  " of member '" + member.name + "'");
                }
                member.type.binaryType = static_cast<BinaryType>(code);
            }
            // A second pass is needed because the stream sends the type codes of all members first
            // and only then the extra information, again in member order. For an Int32 and a
            // String member that is two codes, then one primitive type byte.
            for (auto& member : info->members) {
                member.type = ReadTypeInfo(member.type.binaryType);
            }
        }
        if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
            const std::size_t libraryAt = m_in.Offset();
            info->libraryName = LibraryName(libraryAt, m_in.I32("library id"));
        }
        // Must follow the library id, because the resolver is given the library name, and precede
        // the values, whose encoding depends on the member types.
        if (!typed) {
            ResolveUntypedMembers(*info);
        }
        std::shared_ptr<const ClassInfo> shared = std::move(info);
        // Stored before the values are read, so that an instance nested in this one can already
        // refer to the metadata by this id. With a repeated id the first entry stays, and Register
        // then refuses the record.
        m_metadata.try_emplace(id, shared); // the id is checked for uniqueness below
        return ReadClassValues(at, id, std::move(shared), depth, inlined);
    }

    // Supplies the types for records that send only member names. The choice decides how the bytes
    // are read: a Primitive member is raw bytes without a record type, and any other type starts
    // with a record.
    void ResolveUntypedMembers(ClassInfo& info) const {
        if (m_options.memberTypeResolver) {
            std::vector<std::string> names;
            names.reserve(info.members.size());
            for (const auto& member : info.members) {
                names.push_back(member.name);
            }
            auto types = m_options.memberTypeResolver(info.name, info.libraryName, names);
            // An answer is used only when it has one type per member; a missing answer or one of
            // another length is dropped as a whole.
            if (types && types->size() == info.members.size()) {
                for (std::size_t i = 0; i < types->size(); ++i) {
                    info.members[i].type = (*types)[i];
                }
                return;
            }
        }
        // With Object as the type, each value is expected to be a full record, which describes
        // itself.
        for (auto& member : info.members) {
            member.type = MemberType::OfObject();
        }
    }

    // Reads a further instance of a class already described. The metadata id is the object id of
    // the instance whose record carried the description. Ids of ClassWithId records are not
    // entered in m_metadata and so cannot serve here.
    std::size_t ReadClassWithId(std::size_t at, std::size_t depth, bool inlined) {
        const std::int32_t id = m_in.I32("ClassWithId");
        const std::size_t metadataAt = m_in.Offset();
        const std::int32_t metadataId = m_in.I32("ClassWithId");
        auto metadata = m_metadata.find(metadataId);
        if (metadata == m_metadata.end()) {
            ByteInput::FailAt(metadataAt, "ClassWithId refers to class metadata " +
                                              std::to_string(metadataId) + " that was not sent");
        }
        return ReadClassValues(at, id, metadata->second, depth, inlined);
    }

    // Shared end of both kinds of class record: creates the object, registers it, then appends one
    // value per member in metadata order.
    std::size_t ReadClassValues(std::size_t at, std::int32_t id,
                                std::shared_ptr<const ClassInfo> info, std::size_t depth,
                                bool inlined) {
        auto object = std::make_shared<ClassObject>();
        // A class record found in a slot counts as a value type, one at top level does not.
        object->valueType = inlined;
        object->classInfo = std::move(info);
        const ClassInfo& classInfo = *object->classInfo;
        // The shared pointer is moved into the node below, but the object it points to stays where
        // it is, so this reference and classInfo remain valid.
        ClassObject& target = *object;
        const std::size_t node = Register(at, id, Value(std::move(object)));
        // Reserved within the shared budget and grown as values arrive.
        target.members.reserve(Reservation(classInfo.members.size()));
        for (const auto& member : classInfo.members) {
            if (member.type.binaryType == BinaryType::Primitive) {
                target.members.emplace_back(ReadRaw(member.type.primitiveType));
            } else {
                // The slot is added as null first, so that a null record has nothing to store and
                // a reference can be noted by its index.
                target.members.emplace_back();
                ReadSlotRecord(target.members, target.members.size() - 1, node, depth, false);
            }
        }
        return node;
    }

    // Room to reserve for `count` slots: claimed counts share one budget of
    // one slot per input byte, so nested claims cannot multiply it.
    std::size_t Reservation(std::size_t count) {
        // For a 100-byte stream, two nested claims of 80 slots get 80 and then 20. A smaller grant
        // is harmless: the vector grows as values arrive.
        const std::size_t granted = std::min(count, m_reserveBudget);
        m_reserveBudget -= granted;
        return granted;
    }

    // --- values --------------------------------------------------------------

    PrimitiveValue ReadRaw(PrimitiveType type) {
        // The type returned in each case selects the variant's alternative, and with it the code
        // that TypeOf later reports. Replacing a Raw<std::int16_t> by a wider read would change
        // both the bytes consumed and the value's type.
        switch (type) {
        case PrimitiveType::Boolean: {
            const std::size_t at = m_in.Offset();
            const std::uint8_t byte = m_in.U8("Boolean");
            if (byte > 1) {
                ByteInput::FailAt(at, "invalid Boolean value " + std::to_string(byte));
            }
            return byte == 1;
        }
        case PrimitiveType::Byte:
            return m_in.U8("Byte");
        case PrimitiveType::Char:
            return CharValue{m_in.Utf8("Char")};
        case PrimitiveType::Decimal:
            return DecimalValue(m_in.String("Decimal"));
        case PrimitiveType::Double:
            return m_in.Raw<double>("Double");
        case PrimitiveType::Int16:
            return m_in.Raw<std::int16_t>("Int16");
        case PrimitiveType::Int32:
            return m_in.Raw<std::int32_t>("Int32");
        case PrimitiveType::Int64:
            return m_in.Raw<std::int64_t>("Int64");
        case PrimitiveType::SByte:
            return m_in.Raw<std::int8_t>("SByte");
        case PrimitiveType::Single:
            return m_in.Raw<float>("Single");
        case PrimitiveType::TimeSpan:
            return TimeSpanValue{m_in.Raw<std::int64_t>("TimeSpan")};
        case PrimitiveType::DateTime:
            return DateTimeValue{m_in.Raw<std::uint64_t>("DateTime")};
        case PrimitiveType::UInt16:
            return m_in.Raw<std::uint16_t>("UInt16");
        case PrimitiveType::UInt32:
            return m_in.Raw<std::uint32_t>("UInt32");
        case PrimitiveType::UInt64:
            return m_in.Raw<std::uint64_t>("UInt64");
        default:
            m_in.Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
        }
    }

    // Reads the record for slots[index] (a member, or an array element when
    // `inArray`); returns the number of slots a null run fills (1 otherwise).
    std::size_t ReadSlotRecord(std::vector<Value>& slots, std::size_t index, std::size_t owner,
                               std::size_t depth, bool inArray) {
        // Loops because library definitions may stand in front of the value's own record. They
        // fill no slot, so reading goes on until a record does.
        for (;;) {
            const std::size_t at = m_in.Offset();
            const std::uint8_t type = m_in.U8("record type");
            switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryLibrary:
                ReadLibrary(at);
                continue;
            case RecordType::ObjectNull:
                return 1;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // A class member is exactly one slot, so a run, even of length 1, is accepted in
                // arrays only.
                if (!inArray) {
                    ByteInput::FailAt(at, "a run of nulls is not allowed in a class member");
                }
                const std::int32_t count =
                    type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                        ? m_in.U8("ObjectNullMultiple256")
                        : m_in.I32("ObjectNullMultiple");
                // The 32-bit form can be zero or negative and the one-byte form zero. Either would
                // break the caller's count of filled elements.
                if (count < 1) {
                    ByteInput::FailAt(at, "run of " + std::to_string(count) + " nulls");
                }
                return static_cast<std::size_t>(count);
            }
            case RecordType::MemberReference: {
                const std::int32_t target = m_in.I32("MemberReference");
                // The target may not have been read yet, so the slot stays null for now. The fixup
                // serves Link and the pending edge serves the graph check; they are pushed
                // together, so that each fixup's target is proven to exist before Link uses it.
                m_fixups.push_back({&slots, index, target, at});
                m_pendingEdges.push_back({owner, target, at});
                return 1;
            }
            case RecordType::MemberPrimitiveTyped: {
                const PrimitiveType primitive = ReadPrimitiveType();
                slots[index] = ReadRaw(primitive);
                return 1;
            }
            default: {
                // An object nested in the slot is read completely, with everything inside it,
                // before this returns. Its depth is one more than its owner's.
                const std::size_t child =
                    ReadObjectRecord(static_cast<RecordType>(type), at, depth + 1, true,
                                     inArray ? "as an array element" : "as a member value");
                // Safe to index after the recursion: the nested records add to m_nodes and to
                // their own slot vectors, not to this one.
                slots[index] = m_nodes[child].value;
                m_edges.push_back({owner, child, at});
                return 1;
            }
            }
        }
    }

    // --- arrays ------------------------------------------------------------

    std::size_t ReadArraySinglePrimitive(std::size_t at) {
        // Only raw values follow, so no record can nest in this array and no depth is passed on.
        const std::int32_t id = m_in.I32("ArraySinglePrimitive");
        const std::int32_t length = m_in.Count("array length");
        auto array = std::make_shared<ArrayObject>();
        array->elementType = MemberType::OfPrimitive(ReadPrimitiveType());
        array->lengths = {length};
        array->lowerBounds = {0};
        ArrayObject& target = *array;
        const std::size_t node = Register(at, id, Value(std::move(array)));
        ReadRawElements(target, static_cast<std::size_t>(length));
        return node;
    }

    void ReadRawElements(ArrayObject& array, std::size_t count) {
        const PrimitiveType type = array.elementType.primitiveType;
        // Char and Decimal have size 0 here and are counted as one byte each, the least they can
        // take.
        const std::size_t size = std::max<std::size_t>(FixedSize(type), 1);
        // Dividing the bytes left avoids the overflow that multiplying the count could cause. With
        // 19 bytes left, 19 / 4 gives 4, so five Int32 values are refused. What passes is backed
        // by real bytes, which is why the reserve below does not draw on the shared budget.
        if (count > m_in.Remaining() / size) {
            m_in.Fail("array of " + std::to_string(count) + " " + NameOf(type) +
                      " values exceeds the " + std::to_string(m_in.Remaining()) + " bytes left");
        }
        array.elements.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            array.elements.emplace_back(ReadRaw(type));
        }
    }

    // One-dimensional array of strings or objects whose elements are records. The two record types
    // differ only in the declared element type; a string array's elements are not checked against
    // it here.
    std::size_t ReadArraySingle(RecordType type, std::size_t at, std::size_t depth) {
        const std::int32_t id = m_in.I32("array record");
        const std::int32_t length = m_in.Count("array length");
        auto array = std::make_shared<ArrayObject>();
        array->elementType =
            type == RecordType::ArraySingleString ? MemberType::OfString() : MemberType::OfObject();
        array->lengths = {length};
        array->lowerBounds = {0};
        ArrayObject& target = *array;
        const std::size_t node = Register(at, id, Value(std::move(array)));
        ReadRecordElements(target, static_cast<std::size_t>(length), node, depth);
        return node;
    }

    // Reads the general array form in wire order: id, shape, rank, one length per dimension, lower
    // bounds if the shape has them, element type, then the elements as one flat list.
    std::size_t ReadBinaryArray(std::size_t at, std::size_t depth) {
        const std::int32_t id = m_in.I32("BinaryArray");
        const std::size_t shapeAt = m_in.Offset();
        const std::uint8_t shape = m_in.U8("array type");
        if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            ByteInput::FailAt(shapeAt, "invalid array type " + std::to_string(shape));
        }
        auto array = std::make_shared<ArrayObject>();
        array->arrayType = static_cast<BinaryArrayType>(shape);
        const std::size_t rankAt = m_in.Offset();
        const std::int32_t rank = m_in.I32("array rank");
        const bool rectangular = array->arrayType == BinaryArrayType::Rectangular ||
                                 array->arrayType == BinaryArrayType::RectangularOffset;
        // The upper limit keeps the loop over the lengths short, and shapes that are not
        // rectangular must have exactly one dimension.
        if (rank < 1 || rank > kMaxRank || (!rectangular && rank != 1)) {
            ByteInput::FailAt(rankAt, "invalid rank " + std::to_string(rank) + " for array type " +
                                          std::to_string(shape));
        }
        for (std::int32_t i = 0; i < rank; ++i) {
            array->lengths.push_back(m_in.Count("array length"));
        }
        // Bounds are filled with zeros first, so there is one per dimension whether or not the
        // stream sends them.
        array->lowerBounds.assign(static_cast<std::size_t>(rank), 0);
        if (HasLowerBounds(array->arrayType)) {
            for (auto& bound : array->lowerBounds) {
                bound = m_in.I32("array lower bound");
            }
        }
        const std::size_t typeAt = m_in.Offset();
        const std::uint8_t code = m_in.U8("element type");
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            ByteInput::FailAt(typeAt,
                              "invalid binary type " + std::to_string(code) + " of elements");
        }
        array->elementType = ReadTypeInfo(static_cast<BinaryType>(code));
        ArrayObject& target = *array;
        const std::size_t node = Register(at, id, Value(std::move(array)));
        const std::size_t count = ElementCount(target, shapeAt);
        // Primitive elements are raw bytes without record types, so the two element readers are
        // not interchangeable.
        if (target.elementType.binaryType == BinaryType::Primitive) {
            ReadRawElements(target, count);
        } else {
            ReadRecordElements(target, count, node, depth);
        }
        return node;
    }

    // The product of the lengths, refused when no stream of this size could fill it.
    std::size_t ElementCount(const ArrayObject& array, std::size_t at) const {
        // Each element needs at least one byte unless it comes from a run of nulls, and runs can
        // add no more than the budget that is left.
        const std::size_t limit = m_in.Remaining() + m_nullBudget;
        std::size_t count = 1;
        for (const std::int32_t length : array.lengths) {
            // One empty dimension makes the whole array empty; returning here also keeps the
            // division below from dividing by zero.
            if (length == 0) {
                return 0;
            }
            // Testing before multiplying keeps the product within the limit, so it cannot
            // overflow. With a limit of 1000 and lengths 50 and 30, 1000 / 30 is 33, and 50
            // exceeds it.
            if (count > limit / static_cast<std::size_t>(length)) {
                ByteInput::FailAt(at, "array dimensions exceed what the " +
                                          std::to_string(m_in.Remaining()) +
                                          " bytes left can hold");
            }
            count *= static_cast<std::size_t>(length);
        }
        return count;
    }

    void ReadRecordElements(ArrayObject& array, std::size_t count, std::size_t node,
                            std::size_t depth) {
        // ReadArraySingle comes here with a length that has not been compared with the input. With
        // 20 bytes left and a null budget of 1000, 1020 elements pass and 1021 are refused.
        if (count > m_in.Remaining() + m_nullBudget) {
            m_in.Fail("array of " + std::to_string(count) + " elements exceeds the " +
                      std::to_string(m_in.Remaining()) + " bytes left");
        }
        // Reserved within the shared budget and grown as elements arrive.
        array.elements.reserve(Reservation(count));
        while (array.elements.size() < count) {
            const std::size_t at = m_in.Offset();
            // Adds the slot before its record is read, so the size already includes the first null
            // of a run; the sums below allow for that.
            array.elements.emplace_back();
            const std::size_t filled =
                ReadSlotRecord(array.elements, array.elements.size() - 1, node, depth, true);
            if (filled > 1) {
                // With 10 elements expected and the fourth slot just added, room is 10 - 4 + 1 =
                // 7. A run of 5 fits, and the resize below brings the size to 4 + 5 - 1 = 8.
                const std::size_t room = count - array.elements.size() + 1;
                if (filled > room) {
                    ByteInput::FailAt(at, "run of " + std::to_string(filled) +
                                              " nulls overruns the " + std::to_string(room) +
                                              " elements left in the array");
                }
                // A run takes a few bytes however many nulls it stands for, so the bytes left do
                // not limit it. The budget does, and it is shared by all arrays of the stream.
                // Single nulls are not charged.
                if (filled > m_nullBudget) {
                    ByteInput::FailAt(at, "runs of nulls add more than " +
                                              std::to_string(m_options.maxNullExpansion) +
                                              " array elements");
                }
                m_nullBudget -= filled;
                array.elements.resize(array.elements.size() + filled - 1);
            }
        }
    }

    // --- graph -------------------------------------------------------------

    struct PendingEdge {
        std::size_t from;
        // Still an id, because the target may not have a node number when the reference is read.
        std::int32_t targetId;
        std::size_t offset;
    };

    // Runs after the last record, so references to objects that appear later in the stream resolve
    // as well. The edges it adds join those of inline objects already in m_edges.
    void ResolveReferences() {
        for (const auto& pending : m_pendingEdges) {
            const std::size_t target = m_ids.Find(pending.targetId);
            if (target == IdTable::kNone) {
                ByteInput::FailAt(pending.offset, "reference to object " +
                                                      std::to_string(pending.targetId) +
                                                      " that is not in the stream");
            }
            m_edges.push_back({pending.from, target, pending.offset});
        }
    }

    // Refuses cycles and graphs deeper than maxDepth, walking with an explicit stack.
    void CheckGraphShape() {
        const std::size_t n = m_nodes.size();
        // Groups the edges by owner with a counting sort: the edges of node i end up in
        // order[start[i]] up to, but not including, order[start[i + 1]]. Owners 0, 2, 0 among
        // three nodes give start = 0, 2, 2, 3 and order = 0, 2, 1.
        std::vector<std::size_t> start(n + 1, 0);
        for (const auto& edge : m_edges) {
            ++start[edge.from + 1];
        }
        for (std::size_t i = 0; i < n; ++i) {
            start[i + 1] += start[i];
        }
        std::vector<std::size_t> order(m_edges.size());
        {
            // A working copy of the start positions, advanced as each edge is placed, because
            // start itself is still needed to find where a node's edges begin and end.
            std::vector<std::size_t> fill(start.begin(), start.end() - 1);
            for (std::size_t e = 0; e < m_edges.size(); ++e) {
                order[fill[m_edges[e].from]++] = e;
            }
        }
        enum : std::uint8_t { Unvisited, Open, Done };
        std::vector<std::uint8_t> state(n, Unvisited);
        // Number of edges on the longest path down from a node, final once the node is Done; a
        // node without edges has 0. Open nodes are those on the current path.
        std::vector<std::size_t> height(n, 0);
        struct Frame {
            std::size_t node;
            std::size_t next;   // next edge slot
            std::size_t offset; // where the edge into this node was read
        };
        std::vector<Frame> stack;
        const std::string tooDeep =
            "object graph is deeper than " + std::to_string(m_options.maxDepth) + " levels";
        // Starts from every node still unvisited, not just the root, so a cycle among objects the
        // root cannot reach is refused too.
        for (std::size_t first = 0; first < n; ++first) {
            if (state[first] != Unvisited) {
                continue;
            }
            stack.push_back({first, start[first], 0});
            state[first] = Open;
            while (!stack.empty()) {
                Frame& frame = stack.back();
                if (frame.next == start[frame.node + 1]) {
                    state[frame.node] = Done;
                    // Copied out before the pop, which invalidates the frame. The finished height
                    // then raises the parent's, since the parent's path is one edge longer.
                    const std::size_t h = height[frame.node];
                    const std::size_t offset = frame.offset;
                    stack.pop_back();
                    if (!stack.empty()) {
                        std::size_t& parentHeight = height[stack.back().node];
                        parentHeight = std::max(parentHeight, h + 1);
                        if (parentHeight > m_options.maxDepth) {
                            ByteInput::FailAt(offset, tooDeep);
                        }
                    }
                    continue;
                }
                // Advances the frame's position before any push, because a push may move the
                // stack's storage and leave the frame reference dangling.
                const Edge& edge = m_edges[order[frame.next++]];
                // An edge to a node on the current path closes a loop; this includes an object
                // that refers to itself.
                if (state[edge.to] == Open) {
                    ByteInput::FailAt(edge.offset,
                                      "reference to object " + IdOf(edge.to) + " closes a cycle");
                }
                if (state[edge.to] == Done) {
                    // A shared object is not walked again, its known height is enough. This keeps
                    // the work proportional to nodes plus edges, even when many objects share the
                    // same parts.
                    height[frame.node] = std::max(height[frame.node], height[edge.to] + 1);
                    if (height[frame.node] > m_options.maxDepth) {
                        ByteInput::FailAt(edge.offset, tooDeep);
                    }
                    continue;
                }
                // Stops a long chain on the way down. With maxDepth 2, a chain of three nodes
                // passes, and a fourth is refused because three frames are already on the stack.
                if (stack.size() > m_options.maxDepth) {
                    ByteInput::FailAt(edge.offset, tooDeep);
                }
                state[edge.to] = Open;
                stack.push_back({edge.to, start[edge.to], edge.offset});
            }
        }
    }

    std::string IdOf(std::size_t node) const { return std::to_string(m_ids.IdOf(node)); }

    // Fills the slots left null for references. Find needs no check here, because
    // ResolveReferences has already failed if any target was absent.
    void Link() {
        for (const auto& fixup : m_fixups) {
            (*fixup.slots)[fixup.index] = m_nodes[m_ids.Find(fixup.targetId)].value;
        }
    }

    ByteInput m_in;
    // Held by reference, so the options must outlive the run.
    const Reader::Options& m_options;
    // Array elements that runs of nulls may still add, counted down over the whole stream.
    std::size_t m_nullBudget;
    std::vector<Node> m_nodes;
    std::size_t m_reserveBudget; // slots reserved ahead of their bytes, at most one per byte
    IdTable m_ids;
    // Keyed by the object id of the instance that carried the description. Later instances share
    // the same ClassInfo.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> m_metadata;
    std::unordered_map<std::int32_t, std::string> m_libraries;
    std::vector<Fixup> m_fixups;
    std::vector<Edge> m_edges;
    // References by id, turned into entries of m_edges once all ids are known.
    std::vector<PendingEdge> m_pendingEdges;
};

} // namespace

// The temporary options live until the nested call has returned, which is long enough for the
// reader that refers to them.
Value Reader::Read(std::span<const std::uint8_t> bytes) {
    return Read(bytes, Options{});
}

// Each call builds a fresh reader, so ids, libraries, metadata and budgets do not carry over from
// one stream to the next.
Value Reader::Read(std::span<const std::uint8_t> bytes, const Options& options) {
    GraphReader reader(bytes, options);
    return reader.Run();
}

} // namespace tessivane::nrbf
