#pragma once
// Base64url (RFC 4648, section 5) without padding: bytes as text that a link's fragment, a chat
// message or a command line carries unchanged.
#include <optional>
#include <string>
#include <string_view>

#include "app/code_bytes.h"

namespace drift_app {

std::string EncodeBase64Url(const Bytes& bytes);
// Nullopt for any character outside the alphabet, a length no encoding has, or unused bits set:
// one byte string has exactly one text.
std::optional<Bytes> DecodeBase64Url(std::string_view text);

}  // namespace drift_app
