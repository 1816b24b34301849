/*
 * Turns a GameData into the save record by two separate routes. ToGraph builds linked objects with
 * a builder that lives for one call; it chooses a conversion by each field's type and looks up
 * texts, big numbers and arrays in maps, so that a shared one comes out as a single object. Write
 * and WriteTo build no graph and have the emitter append bytes to a buffer. Both routes use the
 * schema chosen at construction, and a change of layout has to reach both.
 */
#include "state/save/GameDataRecordWriter.hpp"

#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/StringObject.hpp"
#include "state/save/GameDataRecordEmitter.hpp"
#include "state/save/SaveRecordLayout.hpp"

#include <string>
#include <unordered_map>
#include <utility>

namespace tessivane {

namespace {

using nrbf::ArrayObject;
using nrbf::ClassObject;
using nrbf::PrimitiveType;
using nrbf::StringObject;
using nrbf::Value;

// Builds the graph of one record, remembering the objects already made so
// that shared objects stay shared.
class GraphBuilder {
public:
    explicit GraphBuilder(const SaveRecordSchema& schema) : m_schema(schema) {}

    // Members are filled by position, so these indexes must follow the member order of the
    // schema's GameData class.
    Value Root(const GameData& data) {
        auto root = ClassObject::Make(m_schema.gameData);
        root->members[0] = Inline(data.gameInfo, m_schema.gameInformation,
                                  SaveRecordLayout::GameInformationFields());
        root->members[1] = Of(data.whichFloor);
        root->members[2] = nrbf::PrimitiveValue{data.onScreenFloor};
        root->members[3] = Inline(data.floorInfo, m_schema.floorInformation,
                                  SaveRecordLayout::FloorInformationFields());
        root->members[4] = Of(data.lastLogin);
        return root;
    }

private:
    // A value record, written inline where it is held.
    template <typename Record>
    Value Inline(const Record& record, const std::shared_ptr<const nrbf::ClassInfo>& info,
                 std::span<const RecordField<Record>> fields) {
        // A new object is made on each call and enters no map: value records have no identity to
        // share.
        auto object = ClassObject::Make(info, /*isValueType=*/true);
        // Entry i of the field table fills member i, so the table and the class info must list the
        // members in the same order.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // The type of the member pointer selects the Of overload. A new kind in
            // RecordField::Member needs an overload here, and nested records come back to Inline
            // through theirs.
            object->members[i] = std::visit(
                [&](auto Record::*member) { return Of(record.*member); }, fields[i].member);
        }
        return object;
    }

    static Value Of(bool value) { return nrbf::PrimitiveValue{value}; }
    static Value Of(std::int32_t value) { return nrbf::PrimitiveValue{value}; }
    static Value Of(float value) { return nrbf::PrimitiveValue{value}; }

    // Texts are shared by content, unlike numbers and arrays. An absent text is a null, while an
    // empty one is still a string object.
    Value Of(const std::optional<std::string>& text) {
        if (!text) {
            return nullptr;
        }
        // One lookup both finds and reserves the slot; a new slot holds a null pointer until it is
        // filled below.
        auto [entry, added] = m_strings.try_emplace(*text);
        if (added) {
            entry->second = std::make_shared<StringObject>(StringObject{*text});
        }
        return entry->second;
    }

    // Shared by identity, not by value: two equal numbers with separate identities give two
    // objects.
    Value Of(const BigInt& number) {
        if (number.IsNull()) {
            return nullptr;
        }
        auto [entry, added] = m_bigInts.try_emplace(number.Identity());
        if (!added) {
            return entry->second;
        }
        const DigitsArray& digits = number.GetDigitsArray();
        auto storage = ClassObject::Make(m_schema.digitsArray);
        storage->members[0] =
            ArrayObject::MakePrimitive<std::uint32_t>(PrimitiveType::UInt32, digits.m_data);
        storage->members[1] = nrbf::PrimitiveValue{digits.m_dataUsed};
        auto object = ClassObject::Make(m_schema.bigInt);
        object->members[0] = std::move(storage);
        object->members[1] = Of(number.GetStringWrapper());
        entry->second = object;
        return object;
    }

    // The key is the address of the array, so arrays with equal contents stay separate objects.
    Value Of(const BoolArray& flags) {
        if (!flags) {
            return nullptr;
        }
        auto [entry, added] = m_arrays.try_emplace(flags.get());
        if (added) {
            entry->second = ArrayObject::MakePrimitive<bool>(PrimitiveType::Boolean, *flags);
        }
        return entry->second;
    }

    Value Of(const ProductInfo& product) {
        return Inline(product, m_schema.productInfo, SaveRecordLayout::ProductInfoFields());
    }

    // The array has an identity, its missions do not: they are built inline as elements. A null
    // array stays null, and an empty one becomes an array of no elements.
    Value Of(const MissionArray& missions) {
        if (!missions) {
            return nullptr;
        }
        auto [entry, added] = m_arrays.try_emplace(missions.get());
        if (added) {
            std::vector<Value> elements;
            elements.reserve(missions->size());
            for (const MissionInfo& mission : *missions) {
                elements.push_back(
                    Inline(mission, m_schema.missionInfo, SaveRecordLayout::MissionInfoFields()));
            }
            entry->second = ArrayObject::MakeSingle(m_schema.missionElement, std::move(elements));
        }
        return entry->second;
    }

    // Held by reference: the schema must outlive the builder.
    const SaveRecordSchema& m_schema;
    std::unordered_map<std::string, std::shared_ptr<StringObject>> m_strings;
    std::unordered_map<const void*, std::shared_ptr<ClassObject>> m_bigInts;
    std::unordered_map<const void*, std::shared_ptr<ArrayObject>> m_arrays;
};

} // namespace

GameDataRecordWriter::GameDataRecordWriter(std::string_view moduleName)
    : m_schema(SaveRecordSchema::For(moduleName)) {}

// Each call starts with empty maps, so nothing is shared between the graphs of two calls.
Value GameDataRecordWriter::ToGraph(const GameData& data) const {
    return GraphBuilder(*m_schema).Root(data);
}

std::vector<std::uint8_t> GameDataRecordWriter::Write(const GameData& data) const {
    std::vector<std::uint8_t> out;
    WriteTo(data, out);
    return out;
}

void GameDataRecordWriter::WriteTo(const GameData& data, std::vector<std::uint8_t>& out) const {
    // Clearing drops old bytes but keeps the capacity for the next record.
    out.clear();
    GameDataRecordEmitter::Emit(data, *m_schema, out);
}

} // namespace tessivane
