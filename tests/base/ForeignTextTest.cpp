// Foreign text in messages: valid UTF-8 kept, other bytes and control
// characters escaped, long text cut with its length named.

#include "base/ForeignText.hpp"

#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

TEST(ForeignText, EscapesWhatIsNotPrintableUtf8) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"Zoë 株式会社 🚀", "Zoë 株式会社 🚀"},
        {"Caf\xC9", "Caf\\xC9"},             // a Latin-1 byte
        {"a\nb\x7F", "a\\x0Ab\\x7F"},        // control characters
        {"\xC0\xAF", "\\xC0\\xAF"},          // an overlong form
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"}, // a surrogate
        {"\xE2\x82", "\\xE2\\x82"},          // cut short
        {std::string("nul\0end", 7), "nul\\x00end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ForeignText::Escaped(c.text), c.shown) << c.shown;
    }
}

TEST(ForeignText, CutsALongTextNamingItsLength) {
    EXPECT_EQ(ForeignText::Escaped(std::string(100, 'x'), 4), "xxxx... (100 bytes)");
    EXPECT_EQ(ForeignText::Escaped("four", 4), "four");
}

} // namespace
} // namespace tessivane
