#pragma once

// ClassInfo: the metadata of a class: name, library and typed members.
//
// Instances of one class share one ClassInfo (shared_ptr), which is what the
// writer sends once and then refers to. An empty library name marks a class
// of the runtime's own library (a "system class").

#include "base/nrbf/MemberType.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane::nrbf {

struct ClassInfo {
    struct Member {
        std::string name;
        MemberType type;
        bool operator==(const Member&) const = default;
    };

    std::string name;        // full class name, e.g. "GameData" or "System.Version"
    std::string libraryName; // e.g. "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
    std::vector<Member> members;

    bool IsSystemClass() const noexcept { return libraryName.empty(); }

    // Position of the member called `memberName`, if there is one.
    std::optional<std::size_t> IndexOf(std::string_view memberName) const noexcept {
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].name == memberName) {
                return i;
            }
        }
        return std::nullopt;
    }

    bool operator==(const ClassInfo&) const = default;
};

} // namespace tessivane::nrbf
