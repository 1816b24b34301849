/*
 * Turns the bytes of a save record into a GameData, first by a fast scan that accepts one exact
 * layout and, when that declines, by decoding the bytes into an object graph and walking it. The
 * walk goes down from the root member by member: an instance is checked against the expected
 * schema before its members are fetched, and leaf helpers convert a value or throw a
 * SaveRecordError that names the place. Results for BigInts, flag arrays and mission arrays are
 * remembered by graph address during one walk. The same schema also supplies member types to the
 * codec when a record leaves them out.
 */
#include "state/save/GameDataRecordReader.hpp"

#include "base/Exception.hpp"
#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/Reader.hpp"
#include "base/nrbf/StringObject.hpp"
#include "state/save/GameDataRecordScanner.hpp"
#include "state/save/SaveRecordError.hpp"
#include "state/save/SaveRecordLayout.hpp"
#include "state/save/SaveRecordSchema.hpp"

#include <string>
#include <unordered_map>
#include <utility>

namespace tessivane {

namespace {

using nrbf::ArrayObject;
using nrbf::ClassInfo;
using nrbf::ClassObject;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

// The expected shape: member types are compared without the library, so
// the schema of any module name serves.
const SaveRecordSchema& Expected() {
    // Built on the first call and held by the static pointer until the program ends, so callers
    // may keep references and raw pointers into the schema.
    static const auto schema = SaveRecordSchema::For(SaveRecordSchema::DefaultModuleName);
    return *schema;
}

// Names the kind of `value` for the tail of an error message. The array is simply what remains
// after the other tests, so a new kind of Value would be reported as an array until it gets a test
// of its own.
std::string Found(const Value& value) {
    if (value.IsNull()) {
        return "null";
    }
    if (const auto* primitive = value.AsPrimitive()) {
        return std::string("a ") + nrbf::NameOf(nrbf::TypeOf(*primitive)) + " value";
    }
    if (value.IsString()) {
        return "a string";
    }
    if (const auto* object = value.AsClass()) {
        return "an instance of " + (*object)->classInfo->name;
    }
    return "an array";
}

// Walks one graph; remembers what it made of each object so that shared
// objects come out as shared handles.
class GraphReader {
public:
    GameData Root(const Value& root) {
        const ClassObject& object = ClassNamed(root, *Expected().gameData, "record root");
        GameData data(GameInformation{}, FloorInformation{}, std::nullopt);
        // The numbers passed to Member are positions in the schema's member list, 0 to 4, and must
        // follow its order. The record may order its members otherwise, since Member looks them up
        // by name.
        const auto& info = *Expected().gameData;
        data.gameInfo = Inline(Member(object, info, 0), *Expected().gameInformation,
                               "GameData.gameInfo", SaveRecordLayout::GameInformationFields());
        data.whichFloor = Flags(Member(object, info, 1), "GameData.whichFloor");
        data.onScreenFloor =
            Primitive<std::int32_t>(Member(object, info, 2), "GameData.onScreenFloor");
        data.floorInfo = Inline(Member(object, info, 3), *Expected().floorInformation,
                                "GameData.floorInfo", SaveRecordLayout::FloorInformationFields());
        data.lastLogin = Text(Member(object, info, 4), "GameData.lastLogin");
        return data;
    }

private:
    // The instance held by `value`, which must be of the expected class.
    static const ClassObject& ClassNamed(const Value& value, const ClassInfo& expected,
                                         const std::string& where) {
        const auto* object = value.AsClass();
        if (object == nullptr || (*object)->classInfo->name != expected.name) {
            throw SaveRecordError(where + ": expected an instance of " + expected.name +
                                  ", found " + Found(value));
        }
        // Member relies on this check having passed for the object. The reference returned points
        // into the graph and lasts only as long as the Value tree does.
        CheckMembers(**object, expected);
        return **object;
    }

    // Every expected member present with its declared type, nothing else.
    static void CheckMembers(const ClassObject& object, const ClassInfo& expected) {
        const ClassInfo& found = *object.classInfo;
        for (std::size_t i = 0; i < expected.members.size(); ++i) {
            const auto& want = expected.members[i];
            const auto index = IndexOf(found, want.name, i);
            if (!index) {
                throw SaveRecordError(expected.name + "." + want.name + ": member is missing");
            }
            const MemberType& type = found.members[*index].type;
            if (!SaveRecordSchema::SameShape(want.type, type)) {
                throw SaveRecordError(expected.name + "." + want.name + ": expected " +
                                      SaveRecordSchema::Describe(want.type) + ", found " +
                                      SaveRecordSchema::Describe(type));
            }
        }
        // All expected names were found by now, so a differing count means extras. With five
        // expected and six found, the sixth either has an unknown name, which the loop reports, or
        // repeats a known one, which is the case left for the last throw.
        if (found.members.size() != expected.members.size()) {
            for (const auto& member : found.members) {
                if (!expected.IndexOf(member.name)) {
                    throw SaveRecordError(expected.name + "." + member.name + ": not a member of " +
                                          expected.name);
                }
            }
            throw SaveRecordError(expected.name + ": a member occurs more than once");
        }
    }

    // Where `name` is in the found class; records of our shape have it at `hint`.
    static std::optional<std::size_t> IndexOf(const ClassInfo& found, const std::string& name,
                                              std::size_t hint) {
        // A record in schema order costs one string comparison per lookup. One that has member 0
        // at position 3 misses the hint and is found by the search.
        if (hint < found.members.size() && found.members[hint].name == name) {
            return hint;
        }
        return found.IndexOf(name);
    }

    // The value of expected member `index` (CheckMembers has run).
    static const Value& Member(const ClassObject& object, const ClassInfo& expected,
                               std::size_t index) {
        const auto& name = expected.members[index].name;
        // The lookup is dereferenced without a test, which holds only for an object checked
        // against the same `expected`. The position found in the metadata also indexes the values,
        // as the two lists run in parallel.
        return object.members[*IndexOf(*object.classInfo, name, index)];
    }

    // Builds a value record from an instance. `fields` and expected.members must list the same
    // members in the same order, because position i takes the destination from one and the name
    // from the other. Nothing is remembered here, so an instance met twice is read into two
    // separate copies.
    template <typename Record>
    Record Inline(const Value& value, const ClassInfo& expected, const std::string& where,
                  std::span<const RecordField<Record>> fields) {
        const ClassObject& object = ClassNamed(value, expected, where);
        Record record;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Value& member = Member(object, expected, i);
            // The visit recovers the field's C++ type T from the member pointer, and T alone
            // selects the branch in Read. Faults in a member are named by class and member;
            // `where` serves only the class check above.
            std::visit(
                [&]<typename T>(T Record::*field) {
                    record.*field = Read<T>(member, expected.name + "." + expected.members[i].name);
                },
                fields[i].member);
        }
        return record;
    }

    // A field type without a branch ends at the static_assert and stops the build, so a new kind
    // of field has to be given its conversion first.
    template <typename T>
    T Read(const Value& value, const std::string& where) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                      std::is_same_v<T, float>) {
            return Primitive<T>(value, where);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            return Text(value, where);
        } else if constexpr (std::is_same_v<T, BigInt>) {
            return Number(value, where);
        } else if constexpr (std::is_same_v<T, BoolArray>) {
            return Flags(value, where);
        } else if constexpr (std::is_same_v<T, ProductInfo>) {
            return Inline(value, *Expected().productInfo, where,
                          SaveRecordLayout::ProductInfoFields());
        } else {
            static_assert(std::is_same_v<T, MissionArray>);
            return Missions(value, where);
        }
    }

    // No conversion between primitive types takes place: a float member that holds an Int32 is
    // refused. T{} only serves to look up the name of the expected type.
    template <typename T>
    static T Primitive(const Value& value, const std::string& where) {
        const T* primitive = value.Get<T>();
        if (primitive == nullptr) {
            throw SaveRecordError(where + ": expected a " +
                                  nrbf::NameOf(nrbf::TypeOf(nrbf::PrimitiveValue{T{}})) +
                                  " value, found " + Found(value));
        }
        return *primitive;
    }

    // Null is an accepted value and comes back as nullopt; any other value that is not a string is
    // refused.
    static std::optional<std::string> Text(const Value& value, const std::string& where) {
        if (value.IsNull()) {
            return std::nullopt;
        }
        const auto* text = value.AsString();
        if (text == nullptr) {
            throw SaveRecordError(where + ": expected a string, found " + Found(value));
        }
        return (*text)->value;
    }

    // Rebuilds a BigInt from its graph object, whose digits sit one object further down in a
    // DigitsArray. A null member returns at once and never enters the map.
    BigInt Number(const Value& value, const std::string& where) {
        if (value.IsNull()) {
            return BigInt::Null();
        }
        const ClassObject& object = ClassNamed(value, *Expected().bigInt, where);
        // The key is the object's address, so a second member that refers to the same object gets
        // the handle made for the first. The Null stored here is a placeholder; if a later step
        // throws, the whole read is abandoned with it.
        auto [entry, added] = m_bigInts.try_emplace(&object, BigInt::Null());
        if (!added) {
            return entry->second;
        }
        // Faults further down are named by the inner class, so the outer member is appended: with
        // `where` equal to "A.b", the place reads "BigInt.m_digits (in A.b)".
        const std::string inside = " (in " + where + ")";
        const ClassInfo& bigInt = *Expected().bigInt;
        const Value& digitsValue = Member(object, bigInt, 0);
        if (digitsValue.IsNull()) {
            throw SaveRecordError("BigInt.m_digits" + inside +
                                  ": expected a DigitsArray, found null");
        }
        const ClassObject& digitsObject =
            ClassNamed(digitsValue, *Expected().digitsArray, "BigInt.m_digits" + inside);
        const ClassInfo& digitsInfo = *Expected().digitsArray;
        DigitsArray digits;
        digits.m_data = Words(Member(digitsObject, digitsInfo, 0), "DigitsArray.m_data" + inside);
        digits.m_dataUsed = Primitive<std::int32_t>(Member(digitsObject, digitsInfo, 1),
                                                    "DigitsArray.m_dataUsed" + inside);
        std::optional<std::string> wrapper =
            Text(Member(object, bigInt, 1), "BigInt.m_StringWrapper" + inside);
        // Only FromStorage is inside the try, as the errors thrown by the helpers above already
        // name their place. The parameter it complains about is reported as a member of
        // DigitsArray.
        try {
            entry->second = BigInt::FromStorage(std::move(digits), std::move(wrapper));
        } catch (const Exception& e) {
            throw SaveRecordError("DigitsArray." + e.ParamName() + inside + ": " + e.what());
        }
        return entry->second;
    }

    // A single-dimension, zero-based array of `elementType` elements.
    static const ArrayObject* SingleArray(const Value& value, const MemberType& elementType,
                                          const std::string& what, const std::string& where) {
        // Null is passed on as nullptr because the callers differ: Words refuses it, while Flags
        // and Missions keep it as a null handle.
        if (value.IsNull()) {
            return nullptr;
        }
        const auto* array = value.AsArray();
        if (array == nullptr) {
            throw SaveRecordError(where + ": expected " + what + ", found " + Found(value));
        }
        const ArrayObject& found = **array;
        // The emptiness test has to come before lowerBounds[0] is read. An array that starts at an
        // index other than 0 is refused, since the resulting vectors count from 0.
        if (found.Rank() != 1 || found.lowerBounds.empty() || found.lowerBounds[0] != 0 ||
            !SaveRecordSchema::SameShape(elementType, found.elementType)) {
            throw SaveRecordError(where + ": expected " + what + ", found an array of rank " +
                                  std::to_string(found.Rank()) + " of " +
                                  SaveRecordSchema::Describe(found.elementType));
        }
        return &found;
    }

    // Copies the words anew on each call. Two BigInts whose digits refer to one array get a copy
    // each; identity is kept for the BigInt, not for its parts.
    static std::vector<std::uint32_t> Words(const Value& value, const std::string& where) {
        static const MemberType word = MemberType::OfPrimitive(PrimitiveType::UInt32);
        const ArrayObject* array = SingleArray(value, word, "an array of UInt32", where);
        if (array == nullptr) {
            throw SaveRecordError(where + ": expected an array of UInt32, found null");
        }
        std::vector<std::uint32_t> words;
        words.reserve(array->elements.size());
        for (const Value& element : array->elements) {
            words.push_back(Primitive<std::uint32_t>(element, where));
        }
        return words;
    }

    // Null and empty stay distinct: null returns before the map is touched, while an array of zero
    // elements yields a handle to an empty vector.
    BoolArray Flags(const Value& value, const std::string& where) {
        static const MemberType flag = MemberType::OfPrimitive(PrimitiveType::Boolean);
        const ArrayObject* array = SingleArray(value, flag, "an array of Boolean", where);
        if (array == nullptr) {
            return nullptr;
        }
        // try_emplace without a value inserts a null handle, which is replaced once all elements
        // are read. Later references to this array skip the loop and share the vector.
        auto [entry, added] = m_flags.try_emplace(array);
        if (added) {
            auto flags = std::make_shared<std::vector<bool>>();
            flags->reserve(array->elements.size());
            for (const Value& element : array->elements) {
                flags->push_back(Primitive<bool>(element, where));
            }
            entry->second = std::move(flags);
        }
        return entry->second;
    }

    MissionArray Missions(const Value& value, const std::string& where) {
        const ArrayObject* array =
            SingleArray(value, Expected().missionElement, "an array of MissionInfo", where);
        if (array == nullptr) {
            return nullptr;
        }
        auto [entry, added] = m_missions.try_emplace(array);
        if (added) {
            auto missions = std::make_shared<std::vector<MissionInfo>>();
            missions->reserve(array->elements.size());
            for (std::size_t i = 0; i < array->elements.size(); ++i) {
                // The index appears in the message when an element is not a MissionInfo at all,
                // the fourth one as [3]. Faults inside an element are named by class and member
                // without it.
                missions->push_back(Inline(array->elements[i], *Expected().missionInfo,
                                           where + "[" + std::to_string(i) + "]",
                                           SaveRecordLayout::MissionInfoFields()));
            }
            entry->second = std::move(missions);
        }
        return entry->second;
    }

    // From graph address to finished handle, one map for each type that can be shared. The graph
    // must outlive the reader, and a reader serves one graph only, since an address could recur in
    // another.
    std::unordered_map<const ClassObject*, BigInt> m_bigInts;
    std::unordered_map<const ArrayObject*, BoolArray> m_flags;
    std::unordered_map<const ArrayObject*, MissionArray> m_missions;
};

// Member types for classes sent without them: ours, when the class is ours.
std::optional<std::vector<MemberType>> ResolveMemberTypes(const std::string& className,
                                                          const std::string& /*library*/,
                                                          const std::vector<std::string>& names) {
    const SaveRecordSchema& schema = Expected();
    for (const auto* info :
         {schema.gameData.get(), schema.gameInformation.get(), schema.floorInformation.get(),
          schema.productInfo.get(), schema.missionInfo.get(), schema.bigInt.get(),
          schema.digitsArray.get()}) {
        if (info->name != className) {
            continue;
        }
        std::vector<MemberType> types;
        types.reserve(names.size());
        for (const auto& name : names) {
            const auto index = info->IndexOf(name);
            // The result has to line up with `names` one for one, so an unknown name still gets an
            // entry. Typed as Object it lets decoding go on, and CheckMembers then refuses the
            // class.
            types.push_back(index ? info->members[*index].type : MemberType::OfObject());
        }
        return types;
    }
    return std::nullopt;
}

} // namespace

// A scan that declines leaves nothing behind, so the general way starts again from the first byte.
// Both ways must give the same GameData for a record that both accept.
GameData GameDataRecordReader::Read(std::span<const std::uint8_t> bytes) {
    // Records as the game and the platform write them take the fast way;
    // anything else, valid or not, is read and judged by the general codec.
    if (auto data = GameDataRecordScanner::TryRead(bytes)) {
        return std::move(*data);
    }
    static const nrbf::Reader::Options options = [] {
        nrbf::Reader::Options o;
        o.memberTypeResolver = ResolveMemberTypes;
        return o;
    }();
    // The graph is a temporary that lives until this full expression ends, which is long enough
    // for FromGraph to copy what it needs out of it.
    return FromGraph(nrbf::Reader::Read(bytes, options));
}

// Each call starts with empty maps, so handles are shared within one result but not between two.
GameData GameDataRecordReader::FromGraph(const Value& root) {
    return GraphReader().Root(root);
}

} // namespace tessivane
