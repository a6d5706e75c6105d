/*
 * Writes and reads the fields of a run's code and guards them with a checksum. The writer appends
 * to one buffer, and Check must come last, as it covers only what is already there. The reader
 * builds its larger reads on Byte and shares one failure flag among them.
 */
#include "app/code_bytes.h"

namespace drift_app {

// The high bit marks that more bytes follow: 300 is written as 0xAC 0x02.
void ByteWriter::Varint(std::uint64_t value) {
  while (value >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::Text(std::string_view text) {
  Varint(text.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::Check() {
  const std::uint32_t crc = Crc32(bytes_.data(), bytes_.size());
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(crc >> shift));
}

std::optional<std::uint8_t> ByteReader::Byte() {
  if (failed_ || at_ >= bytes_.size()) {
    failed_ = true;
    return std::nullopt;
  }
  return bytes_[at_++];
}

std::optional<std::uint64_t> ByteReader::Varint(std::uint64_t most) {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const std::optional<std::uint8_t> byte = Byte();
    if (!byte) return std::nullopt;
    // A last byte of 0 after others would spell the same number in more bytes than it needs.
    const bool overlong = shift > 0 && *byte == 0;
    const std::uint64_t part = *byte & 0x7fu;
    // The tenth byte, at shift 63, has room for a single bit of a 64-bit number. Breaking out of
    // the loop leads to the failure below, as does a tenth byte that asks for another.
    if (overlong || (shift == 63 && part > 1)) break;
    value |= part << shift;
    if (!(*byte & 0x80)) {
      if (value > most) break;
      return value;
    }
  }
  failed_ = true;
  return std::nullopt;
}

std::optional<std::string> ByteReader::Text(std::size_t longest) {
  const std::optional<std::uint64_t> size = Varint(longest);
  // The length is compared with what is left before the text is built, so a false length cannot
  // reach past the end.
  if (!size || *size > left()) {
    failed_ = true;
    return std::nullopt;
  }
  std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + *size));
  at_ += *size;
  return text;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  // The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320), a bit at a time: codes are short.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Fewer than four bytes fail at once. An empty body has the CRC 0, so four zero bytes alone pass.
bool HasGoodCheck(const Bytes& bytes) {
  if (bytes.size() < kCheckBytes) return false;
  const std::size_t body = bytes.size() - kCheckBytes;
  std::uint32_t stored = 0;
  for (std::size_t i = 0; i < kCheckBytes; ++i)
    stored |= static_cast<std::uint32_t>(bytes[body + i]) << (8 * i);
  return stored == Crc32(bytes.data(), body);
}

}  // namespace drift_app
