/*
 * Converts between bytes and text by passing bits through a small accumulator, where `held` counts
 * the bits not yet written out. Older bits above those may linger in it, so they are masked or
 * cast away on use.
 */
#include "app/base64url.h"

namespace drift_app {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string EncodeBase64Url(const Bytes& bytes) {
  std::string text;
  // This is 4/3 of the size rounded up: 1 byte needs 2 characters, 3 bytes need 4.
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t bits = 0;
  int held = 0;
  for (const std::uint8_t byte : bytes) {
    bits = bits << 8 | byte;
    held += 8;
    while (held >= 6) {
      held -= 6;
      text.push_back(kAlphabet[(bits >> held) & 0x3f]);
    }
  }
  // Leftover bits are filled up with zeros on the right: the single byte 0xFF becomes "_w".
  if (held > 0) text.push_back(kAlphabet[(bits << (6 - held)) & 0x3f]);
  return text;
}

std::optional<Bytes> DecodeBase64Url(std::string_view text) {
  // One character beyond a group of four carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    const int value = ValueOf(c);
    if (value < 0) return std::nullopt;
    bits = bits << 6 | static_cast<std::uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> held));
    }
  }
  // What is left over must be the zero bits the encoder added.
  if ((bits & ((1u << held) - 1)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace drift_app
