// MD5 (RFC 1321), our own small implementation: the level identities hash
// every board text with it, on every system the library is built for (the
// WebAssembly and MinGW builds have no system library that serves). Not for
// security: MD5 is broken as a cryptographic hash, and used here only
// because the identities are defined by it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mirrorix::internal {

using Md5Digest = std::array<uint8_t, 16>;

// The digest of `bytes`; the empty text has one too (d41d8cd9...).
[[nodiscard]] Md5Digest md5(std::string_view bytes);

// The digest's first eight bytes read most significant first: what a level
// identity keeps of the digest of its text. Same work as md5().
[[nodiscard]] uint64_t md5Prefix(std::string_view bytes);

// md5Prefix of four texts of one length at once, side by side in the four
// lanes of one vector register: about the time of one or two single digests
// instead of four. A level's nine texts come in two lengths (the turns that
// swap width and height and those that do not), so most go four at a time.
[[nodiscard]] std::array<uint64_t, 4> md5Prefix4(const std::array<std::string_view, 4>& texts);

}  // namespace mirrorix::internal
