/*
 * Range-checks integers read from a data file and builds the dotted paths that name array
 * elements.
 */
#include "scene/DataChecks.hpp"

namespace tessivane {

std::int64_t WholeNumber(const DataFile& file, const std::string& field, std::int64_t least,
                         std::int64_t most) {
    const nlohmann::json& node = file.At(field);
    // An unsigned value above `most` is refused before the signed reads below, where
    // 18446744073709551615 would turn into -1. A number written 5.0 is not an integer here.
    const bool whole =
        node.is_number_integer() && !(node.is_number_unsigned() &&
                                      node.get<std::uint64_t>() > static_cast<std::uint64_t>(most));
    if (!whole || node.get<std::int64_t>() < least || node.get<std::int64_t>() > most) {
        file.Fail(field, node,
                  "a whole number from " + std::to_string(least) + " to " + std::to_string(most));
    }
    return node.get<std::int64_t>();
}

std::string Element(const std::string& field, std::size_t index) {
    return field + "." + std::to_string(index);
}

} // namespace tessivane
