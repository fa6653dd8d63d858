#include "keep/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvik {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The examples of RFC 4648, section 10, and bytes with the high bit set.
TEST(Base64, GivesTheStandardTextWithPadding) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {"\x89PNG", "iVBORw=="}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(base64(bytesOf(bytes)), text) << text;
}

}  // namespace
}  // namespace morvik
