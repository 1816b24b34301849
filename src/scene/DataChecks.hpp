#pragma once

// DataChecks: range checks on the whole numbers of a data file, shared by
// the loaders of tables that are lists of objects.

#include "scene/DataFile.hpp"

#include <cstdint>
#include <string>

namespace tessivane {

// The whole number at `field`, within [least, most]; else a DataFileError.
std::int64_t WholeNumber(const DataFile& file, const std::string& field, std::int64_t least,
                         std::int64_t most);

// "field.index"
std::string Element(const std::string& field, std::size_t index);

} // namespace tessivane
