#include "platform/audio/detail/ogg_vorbis_file.h"

// The header's static callback tables are unused here (ov_fopen opens the file itself).
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// No sound of the game comes near this (ten minutes of stereo at 48 kHz); a file that claims more
// is refused before its samples fill the memory.
constexpr std::int64_t kMostSamples = std::int64_t{10} * 60 * 48000 * 2;
constexpr const char* kTooLong = "it is longer than ten minutes";

std::string VorbisProblem(long code) {
  switch (code) {
    case OV_EREAD:
      return "it could not be read";
    case OV_ENOTVORBIS:
      return "it is not an Ogg Vorbis file, or is cut short";
    case OV_EVERSION:
      return "its Vorbis version is not one this game reads";
    case OV_EBADHEADER:
      return "its Vorbis headers are damaged";
    case OV_HOLE:
      return "it is damaged: part of its data is missing or corrupt";
    case OV_EBADLINK:
      return "it is damaged: its stream breaks off";
    default:
      return "the Vorbis decoder failed (" + std::to_string(code) + ")";
  }
}

// Closes the decoder (and with it the file) on every way out.
struct OpenVorbis {
  OggVorbis_File file{};
  bool open = false;
  ~OpenVorbis() {
    if (open) ov_clear(&file);
  }
};

}  // namespace

bool DecodeOggVorbis(const std::string& path, DecodedSound& sound, std::string& error) {
  OpenVorbis vorbis;
  errno = 0;
  const int opened = ov_fopen(path.c_str(), &vorbis.file);
  if (opened != 0) {
    // ov_fopen answers -1 when the file itself does not open.
    error = opened == -1 && errno != 0 ? std::strerror(errno) : VorbisProblem(opened);
    return false;
  }
  vorbis.open = true;
  const vorbis_info* info = ov_info(&vorbis.file, -1);
  if (!info || info->channels < 1 || info->rate <= 0) {
    error = "it names no channels or no sample rate";
    return false;
  }
  sound = {{}, info->channels, static_cast<int>(info->rate)};
  const std::int64_t frames = ov_pcm_total(&vorbis.file, -1);
  if (frames > 0 && frames * info->channels > kMostSamples) {
    error = kTooLong;
    return false;
  }
  if (frames > 0) sound.samples.reserve(static_cast<std::size_t>(frames * info->channels));

  constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
  std::int16_t buffer[4096];
  for (;;) {
    int section = 0;
    const long bytes = ov_read(&vorbis.file, reinterpret_cast<char*>(buffer), sizeof buffer, kBigEndian,
                               sizeof(std::int16_t), 1, &section);
    if (bytes == 0) break;
    if (bytes < 0) {
      error = VorbisProblem(bytes);
      return false;
    }
    // A chained file may change its layout between its links; the game's clips have one layout.
    const vorbis_info* link = ov_info(&vorbis.file, section);
    if (!link || link->channels != sound.channels || link->rate != sound.sample_rate) {
      error = "its parts differ in channels or sample rate";
      return false;
    }
    const long count = bytes / static_cast<long>(sizeof(std::int16_t));
    if (static_cast<std::int64_t>(sound.samples.size()) + count > kMostSamples) {
      error = kTooLong;
      return false;
    }
    sound.samples.insert(sound.samples.end(), buffer, buffer + count);
  }
  return true;
}

}  // namespace platform
