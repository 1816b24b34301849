#pragma once

// Into: where a value made at a scene node goes. A node hands the object it
// makes, or one of its components, to every field that refers to it:
//
//     BuyButton("ManualBuyButton", ...)
//         .Bind<CanvasGroup>(Into(&GameManager::manualBuyBt))
//
// A target is either a slot the builder owns (`Into(m_pagesObject)`), a
// field of the scene's one component of a type (`Into(&TextManager::cashTextBox)`,
// or a field of one of its members: `Into(&AutoProductionHandler::fillingInfo,
// &BarFillInfo::barImage)`), or a list that collects one entry per node in
// building order. Targets are written once the whole scene is built, so a
// node may bind into a component made after it. A slot written twice, or a
// field of a component the scene does not have exactly once, stops the
// build with an error naming the node.

#include "engine/Component.hpp"
#include "engine/TypeName.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace tessivane {

// The components a build made, by type: finds the owner of a field.
class BuiltComponents {
public:
    virtual ~BuiltComponents() = default;
    // The one component of exactly this type; throws when there is none
    // or more than one.
    virtual Component& One(const std::type_info& type, const std::string& node) const = 0;
};

template <typename V>
struct BindingTarget {
    // Writes `value` into its place; `node` names the node in errors.
    std::function<void(V* value, const BuiltComponents& built, const std::string& node)> write;
    // Whose field it is, for the scene's description ("a slot" when the
    // builder's own).
    std::string owner = "a slot";
};

namespace binding {

template <typename V>
void Fill(V*& slot, V* value, const std::string& node) {
    if (slot != nullptr) {
        throw std::logic_error("scene node '" + node + "' binds into a reference already bound");
    }
    slot = value;
}

template <typename Owner>
Owner& OwnerOf(const BuiltComponents& built, const std::string& node) {
    return static_cast<Owner&>(built.One(typeid(Owner), node));
}

} // namespace binding

// A slot the scene builder owns.
template <typename V>
BindingTarget<V> Into(V*& slot) {
    return {[&slot](V* value, const BuiltComponents&, const std::string& node) {
        binding::Fill(slot, value, node);
    }};
}

// A list the scene builder owns: one entry per binding node, in building order.
template <typename V>
BindingTarget<V> Into(std::vector<V*>& list) {
    return {
        [&list](V* value, const BuiltComponents&, const std::string&) { list.push_back(value); },
        "a list"};
}

// A field of the scene's one `Owner`.
template <typename Owner, typename V>
BindingTarget<V> Into(V* Owner::*field) {
    return {[field](V* value, const BuiltComponents& built, const std::string& node) {
                binding::Fill(binding::OwnerOf<Owner>(built, node).*field, value, node);
            },
            TypeName(typeid(Owner))};
}

// A field of a member of the scene's one `Owner`.
template <typename Owner, typename Part, typename V>
BindingTarget<V> Into(Part Owner::*part, V* Part::*field) {
    return {[part, field](V* value, const BuiltComponents& built, const std::string& node) {
                binding::Fill(binding::OwnerOf<Owner>(built, node).*part.*field, value, node);
            },
            TypeName(typeid(Owner)) + " member " + TypeName(typeid(Part))};
}

// A list field of the scene's one `Owner`.
template <typename Owner, typename V>
BindingTarget<V> Into(std::vector<V*> Owner::*list) {
    return {[list](V* value, const BuiltComponents& built, const std::string& node) {
                (binding::OwnerOf<Owner>(built, node).*list).push_back(value);
            },
            TypeName(typeid(Owner)) + " list"};
}

// A field of one entry of a fixed table of the scene's one `Owner`
// (`Into(&FloorManager::_floorOptions, 2, &FloorOptions::questionMark)`).
template <typename Owner, typename Entry, std::size_t N, typename V>
BindingTarget<V> Into(std::array<Entry, N> Owner::*table, std::size_t at, V* Entry::*field) {
    return {[table, at, field](V* value, const BuiltComponents& built, const std::string& node) {
                auto& entries = binding::OwnerOf<Owner>(built, node).*table;
                if (at >= N) {
                    throw std::logic_error("scene node '" + node +
                                           "' binds past the end of a table");
                }
                binding::Fill(entries[at].*field, value, node);
            },
            TypeName(typeid(Owner)) + " table entry " + std::to_string(at)};
}

} // namespace tessivane
