#pragma once

// What a read of the machine identifier should give: the text, or the
// failure's Windows error code.

#include "result.h"
#include "services/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace vantaroks::testing_support {

using ExpectedRead = std::variant<std::string, registry::Status>;

inline void expect_read(Result<std::string> const& read, ExpectedRead const& expected)
{
    if (auto const* text = std::get_if<std::string>(&expected)) {
        ASSERT_TRUE(read.has_value()) << read.error().describe();
        EXPECT_EQ(*read, *text);
    } else {
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().code, std::get<registry::Status>(expected));
    }
}

} // namespace vantaroks::testing_support
