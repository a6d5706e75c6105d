/*
 * Encodes a sine tone as Ogg Vorbis wholly in memory. The three Vorbis header packets enter the
 * Ogg stream first, then the samples pass through analysis and bitrate management and come out as
 * packets, and each finished page is appended to one string. The encoder's states are built on one
 * another, so they are cleared in the reverse order of their making.
 */
#include "support/platform/ogg_vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace test_support {
namespace {

void Append(std::string& bytes, const ogg_page& page) {
  bytes.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Every page the stream has ready (all of them with `flush`, as after the headers).
void Drain(ogg_stream_state& stream, std::string& bytes, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) Append(bytes, page);
}

}  // namespace

std::string OggVorbisTone(int channels, int rate, int frames) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0)
    throw std::runtime_error("no such Vorbis mode");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string bytes;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  // Flushed even though the page is not full: Vorbis wants the first audio packet to begin on a
  // fresh page.
  Drain(stream, bytes, true);

  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i) {
    const float value = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) /
                                        static_cast<float>(rate));
    // The buffer is planar, one array per channel, so each channel gets the same sample at index
    // i.
    for (int c = 0; c < channels; ++c) buffer[c][i] = value;
  }
  vorbis_analysis_wrote(&dsp, frames);
  vorbis_analysis_wrote(&dsp, 0);  // the end of the sound
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      // Only the last packet has e_o_s set, and it forces out the partly filled last page; before
      // it, pages go out as they fill.
      Drain(stream, bytes, packet.e_o_s != 0);
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return bytes;
}

}  // namespace test_support
