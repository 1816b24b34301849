/*
 * Raises argument and arithmetic errors and checks the parameter name each one carries and the
 * message it reports.
 */
#include "base/ArgumentNullException.hpp"
#include "base/ArgumentOutOfRangeException.hpp"
#include "base/DivideByZeroException.hpp"

#include <gtest/gtest.h>

namespace tessivane {
namespace {

TEST(ExceptionTest, ArgumentErrorsCarryTheArgumentName) {
    try {
        // Caught below as the base ArgumentException, so the name and the message must survive
        // being read through the base type.
        throw ArgumentNullException("rightSide");
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "rightSide");
        EXPECT_NE(std::string(e.what()).find("rightSide"), std::string::npos);
    }
    const ArgumentOutOfRangeException range("radix");
    EXPECT_EQ(range.ParamName(), "radix");
}

TEST(ExceptionTest, ErrorsWithoutArgumentHaveNoName) {
    const DivideByZeroException e;
    EXPECT_TRUE(e.ParamName().empty());
    EXPECT_STREQ(e.what(), "Attempted to divide by zero.");
}

} // namespace
} // namespace tessivane
