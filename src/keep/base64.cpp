#include "keep/base64.h"

namespace morvik {

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t bits = (bytes[i] << 16) | (left > 1 ? bytes[i + 1] << 8 : 0) |
                                   (left > 2 ? bytes[i + 2] : 0);
        out += digits[(bits >> 18) & 63];
        out += digits[(bits >> 12) & 63];
        out += left > 1 ? digits[(bits >> 6) & 63] : '=';
        out += left > 2 ? digits[bits & 63] : '=';
    }
    return out;
}

}  // namespace morvik
