#pragma once

// ClassObject: an instance of a class: its metadata and one value per member.
//
// `valueType` marks an instance of a value type (a struct): where a member
// or element is declared with the class's own type, it is written inline
// with a negative id; in an Object slot it is boxed, i.e. a reference.

#include "base/nrbf/ClassInfo.hpp"
#include "base/nrbf/Value.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace tessivane::nrbf {

struct ClassObject {
    std::shared_ptr<const ClassInfo> classInfo;
    std::vector<Value> members; // in the order of classInfo->members
    bool valueType = false;

    // The value of the member called `name`, or null when there is none.
    const Value* Member(std::string_view name) const noexcept {
        auto index = classInfo->IndexOf(name);
        return index ? &members[*index] : nullptr;
    }

    // A new instance with every member null (fill `members` afterwards).
    static std::shared_ptr<ClassObject> Make(std::shared_ptr<const ClassInfo> info,
                                             bool isValueType = false) {
        auto object = std::make_shared<ClassObject>();
        object->members.resize(info->members.size());
        object->classInfo = std::move(info);
        object->valueType = isValueType;
        return object;
    }
};

} // namespace tessivane::nrbf
