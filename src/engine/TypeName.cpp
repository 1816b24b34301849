/*
 * Demangles the compiler's type name through the C++ ABI and strips namespace prefixes wherever
 * they occur.
 */
#include "engine/TypeName.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace tessivane {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Namespaces that only add noise to a log line.
    for (const std::string_view noise : {"tessivane::", "(anonymous namespace)::"}) {
        // Repeats until none is left, since template arguments carry the prefix too:
        // tessivane::A<tessivane::B> becomes A<B>.
        for (auto at = name.find(noise); at != std::string::npos; at = name.find(noise)) {
            name.erase(at, noise.size());
        }
    }
    return name;
}

} // namespace tessivane
