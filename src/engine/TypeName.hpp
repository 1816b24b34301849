#pragma once

// TypeName: the readable name of a type, for log lines.

#include <string>
#include <typeinfo>

namespace tessivane {

std::string TypeName(const std::type_info& type);

} // namespace tessivane
