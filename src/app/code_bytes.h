#pragma once
// The bytes of a run's code: unsigned numbers as varints (seven bits a byte, low first, in their
// one shortest form, so one run has exactly one code), short texts after their length, and the
// CRC-32 that ends the code, against codes damaged on their way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drift_app {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  void Varint(std::uint64_t value);
  void Text(std::string_view text);
  // The CRC-32 of everything written so far, as four bytes, low first.
  void Check();
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// Reads what a ByteWriter wrote. Every read fails (nullopt) past the end, on an overlong varint or
// a number above `most`, and every later read fails too: a reader checks once, at the end.
class ByteReader {
 public:
  explicit ByteReader(const Bytes& bytes) : bytes_(bytes) {}
  std::optional<std::uint8_t> Byte();
  std::optional<std::uint64_t> Varint(std::uint64_t most);
  // A text of at most `longest` bytes.
  std::optional<std::string> Text(std::size_t longest);
  std::size_t left() const { return failed_ ? 0 : bytes_.size() - at_; }
  bool failed() const { return failed_; }

 private:
  const Bytes& bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
// Whether the bytes end in the CRC-32 of the bytes before it.
bool HasGoodCheck(const Bytes& bytes);
inline constexpr std::size_t kCheckBytes = 4;

}  // namespace drift_app
