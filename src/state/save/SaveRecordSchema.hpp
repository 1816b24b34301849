#pragma once

// SaveRecordSchema: the seven classes of the save record as the stream
// declares them: class names, member names and member types, all in one
// library.
//
// The library is the game's code module name followed by the fixed version,
// culture and key text. The module name is a setting (DefaultModuleName
// unless configured); a reader accepts a record of any library name.

#include "base/nrbf/ClassInfo.hpp"
#include "base/nrbf/MemberType.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace tessivane {

class SaveRecordSchema {
public:
    static constexpr std::string_view DefaultModuleName = "Tessivane.Game";
    static constexpr std::string_view LibrarySuffix =
        ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // "<module>, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
    static std::string LibraryNameOf(std::string_view moduleName);

    // The schema of one library, built once per library name and shared.
    static std::shared_ptr<const SaveRecordSchema> For(std::string_view moduleName);

    explicit SaveRecordSchema(std::string_view moduleName);

    const std::string& LibraryName() const noexcept { return m_libraryName; }

    // --- the classes
    std::shared_ptr<const nrbf::ClassInfo> gameData;
    std::shared_ptr<const nrbf::ClassInfo> gameInformation;
    std::shared_ptr<const nrbf::ClassInfo> floorInformation;
    std::shared_ptr<const nrbf::ClassInfo> productInfo;
    std::shared_ptr<const nrbf::ClassInfo> missionInfo;
    std::shared_ptr<const nrbf::ClassInfo> bigInt;
    std::shared_ptr<const nrbf::ClassInfo> digitsArray;

    // --- member types that are not members of a class
    // The element type of the missionList array.
    nrbf::MemberType missionElement;

    // A member type as an error message shows it: "Class BigInt",
    // "Primitive Int32", "PrimitiveArray Boolean", "String".
    static std::string Describe(const nrbf::MemberType& type);
    // Same kind and class name; the library is not compared.
    static bool SameShape(const nrbf::MemberType& expected, const nrbf::MemberType& found);

private:
    std::string m_libraryName;
};

} // namespace tessivane
