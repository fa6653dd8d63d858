#pragma once
// Bytes as base64 text (RFC 4648, with padding), for data: addresses.

#include <cstdint>
#include <string>
#include <vector>

namespace morvik {

std::string base64(const std::vector<std::uint8_t>& bytes);

}  // namespace morvik
