/*
 * Builds the metadata that describes a save record: class descriptions that all carry one library
 * name. Four are derived from the field tables of SaveRecordLayout by turning each C++ field type
 * into a stream member type, and the other three are listed by hand in the constructor. For hands
 * out shared, read-only schemas from a cache, while Describe and SameShape look at single member
 * types and need no schema at all.
 */
#include "state/save/SaveRecordSchema.hpp"

#include "base/nrbf/PrimitiveValue.hpp"
#include "state/save/SaveRecordLayout.hpp"

#include <map>
#include <type_traits>
#include <utility>
#include <variant>

namespace tessivane {

namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// The member type of a C++ field type.
template <typename T>
MemberType TypeOfField(const std::string& library) {
    // The branch is picked at compile time from the field's C++ type: a std::int32_t field becomes
    // Primitive Int32, and a BigInt field becomes Class BigInt in the given library.
    if constexpr (std::is_same_v<T, bool>) {
        return MemberType::OfPrimitive(PrimitiveType::Boolean);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return MemberType::OfPrimitive(PrimitiveType::Int32);
    } else if constexpr (std::is_same_v<T, float>) {
        return MemberType::OfPrimitive(PrimitiveType::Single);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return MemberType::OfString();
    } else if constexpr (std::is_same_v<T, BigInt>) {
        return MemberType::OfClass("BigInt", library);
    } else if constexpr (std::is_same_v<T, BoolArray>) {
        return MemberType::OfPrimitiveArray(PrimitiveType::Boolean);
    } else if constexpr (std::is_same_v<T, ProductInfo>) {
        return MemberType::OfClass("ProductInfo", library);
    } else {
        // The last branch has no condition of its own, so this assertion stops the build when a
        // record gains a field type without a mapping, instead of describing it as a mission
        // array.
        static_assert(std::is_same_v<T, MissionArray>);
        // The mission array is declared as a class whose name ends in brackets, not as one of the
        // array kinds. The type of its elements is held separately in missionElement.
        return MemberType::OfClass("MissionInfo[]", library);
    }
}

// Derives a class from its field table. Members keep the order of the table, so reordering a table
// also reorders the declared members.
template <typename Record>
std::shared_ptr<const ClassInfo> ClassOf(std::string name, const std::string& library,
                                         std::span<const RecordField<Record>> fields) {
    auto info = std::make_shared<ClassInfo>();
    info->name = std::move(name);
    info->libraryName = library;
    info->members.reserve(fields.size());
    for (const auto& field : fields) {
        // The visit needs only the type of the member pointer: T is deduced from it and the
        // pointer itself stays unnamed, so no record object is involved.
        MemberType type = std::visit(
            [&]<typename T>(T Record::*) { return TypeOfField<T>(library); }, field.member);
        info->members.push_back({std::string(field.name), std::move(type)});
    }
    return info;
}

// Overload for classes whose members are spelled out by the caller instead of coming from a field
// table.
std::shared_ptr<const ClassInfo> ClassOf(std::string name, const std::string& library,
                                         std::vector<ClassInfo::Member> members) {
    auto info = std::make_shared<ClassInfo>();
    info->name = std::move(name);
    info->libraryName = library;
    info->members = std::move(members);
    return info;
}

} // namespace

std::string SaveRecordSchema::LibraryNameOf(std::string_view moduleName) {
    std::string name(moduleName);
    name += LibrarySuffix;
    return name;
}

std::shared_ptr<const SaveRecordSchema> SaveRecordSchema::For(std::string_view moduleName) {
    // One thread runs the game; the cache only spares rebuilding the metadata.
    static std::map<std::string, std::shared_ptr<const SaveRecordSchema>, std::less<>> cache;
    // The transparent comparator std::less<> lets the lookup use the string_view directly; a
    // std::string key is built only on a miss.
    auto found = cache.find(moduleName);
    if (found == cache.end()) {
        // On a miss, found is moved to the new entry, so the return below serves both cases.
        // Entries are never removed, so later calls with the same module name get the same object.
        found = cache
                    .emplace(std::string(moduleName),
                             std::make_shared<const SaveRecordSchema>(moduleName))
                    .first;
    }
    return found->second;
}

// The classes have to be filled in the body. m_libraryName is declared after them and is therefore
// initialised last, so a member initialiser that used it would read a string not yet constructed.
SaveRecordSchema::SaveRecordSchema(std::string_view moduleName)
    : m_libraryName(LibraryNameOf(moduleName)) {
    const std::string& lib = m_libraryName;
    gameInformation = ClassOf("GameInformation", lib, SaveRecordLayout::GameInformationFields());
    floorInformation = ClassOf("FloorInformation", lib, SaveRecordLayout::FloorInformationFields());
    productInfo = ClassOf("ProductInfo", lib, SaveRecordLayout::ProductInfoFields());
    missionInfo = ClassOf("MissionInfo", lib, SaveRecordLayout::MissionInfoFields());
    // Nested classes are referred to by name and library alone, so these strings must match the
    // names passed to ClassOf: "GameInformation" here and in the call above.
    gameData = ClassOf("GameData", lib,
                       {
                           {"gameInfo", MemberType::OfClass("GameInformation", lib)},
                           {"whichFloor", MemberType::OfPrimitiveArray(PrimitiveType::Boolean)},
                           {"onScreenFloor", MemberType::OfPrimitive(PrimitiveType::Int32)},
                           {"floorInfo", MemberType::OfClass("FloorInformation", lib)},
                           {"lastLogin", MemberType::OfString()},
                       });
    bigInt = ClassOf("BigInt", lib,
                     {
                         {"m_digits", MemberType::OfClass("DigitsArray", lib)},
                         {"m_StringWrapper", MemberType::OfString()},
                     });
    digitsArray = ClassOf("DigitsArray", lib,
                          {
                              {"m_data", MemberType::OfPrimitiveArray(PrimitiveType::UInt32)},
                              {"m_dataUsed", MemberType::OfPrimitive(PrimitiveType::Int32)},
                          });
    // The element type drops the brackets: the array is "MissionInfo[]", each element
    // "MissionInfo".
    missionElement = MemberType::OfClass("MissionInfo", lib);
}

std::string SaveRecordSchema::Describe(const MemberType& type) {
    switch (type.binaryType) {
    case BinaryType::Primitive:
        return std::string("Primitive ") + nrbf::NameOf(type.primitiveType);
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::SystemClass:
        return "SystemClass " + type.className;
    case BinaryType::Class:
        return "Class " + type.className;
    case BinaryType::ObjectArray:
        return "ObjectArray";
    case BinaryType::StringArray:
        return "StringArray";
    case BinaryType::PrimitiveArray:
        return std::string("PrimitiveArray ") + nrbf::NameOf(type.primitiveType);
    }
    // Reached only when the value matches none of the cases above, as a number cast to the enum
    // can. A value of 9, for example, is shown as "BinaryType 9".
    return "BinaryType " + std::to_string(static_cast<int>(type.binaryType));
}

bool SaveRecordSchema::SameShape(const MemberType& expected, const MemberType& found) {
    // The kind is compared first because it decides which other field matters: primitiveType for
    // primitives and their arrays, className for classes.
    if (expected.binaryType != found.binaryType) {
        return false;
    }
    switch (expected.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        return expected.primitiveType == found.primitiveType;
    case BinaryType::SystemClass:
    case BinaryType::Class:
        return expected.className == found.className;
    // The remaining kinds, such as String and ObjectArray, are told apart by their kind alone,
    // which is already known to be equal.
    default:
        return true;
    }
}

} // namespace tessivane
