#pragma once

// FloatChars: the two float-to-text conversions the save and display code
// rely on, through std::to_chars where the standard library has floating-point
// support and through the C library's printf and strtof where it has not
// (the web toolchain's library). Both paths give exactly the same text.

#include <string>
#include <version>

// Floating-point std::to_chars is in libstdc++ from 11 and absent from the
// web toolchain's libc++.
#if defined(__cpp_lib_to_chars) || (defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11)
#define TESSIVANE_FLOAT_TO_CHARS 1
#endif

namespace tessivane {

class FloatChars {
public:
    FloatChars() = delete;

    // The shortest decimal that reads back as `value` (finite), as
    // std::to_chars(first, last, value) writes it: "0.1", "1e+10", "-3".
    static std::string Shortest(float value);

    // `value` (finite, not negative) in scientific notation with `precision`
    // digits after the point, correctly rounded: "1.250000e+00".
    static std::string Scientific(double value, int precision);

    // The printf/strtof forms, always built so that tests can hold them to
    // the std::to_chars forms.
    static std::string PortableShortest(float value);
    static std::string PortableScientific(double value, int precision);
};

} // namespace tessivane
