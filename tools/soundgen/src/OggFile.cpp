// SPDX-License-Identifier: GPL-3.0-or-later
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "Voice.h"

namespace {
// Encodes interleaved stereo floats through libvorbis and writes the pages that libogg builds. The
// three header packets go out first; then samples pass in chunks through analysis buffer, blocks,
// packets and pages. The main loop ends only when the page marked as end of stream has been
// written. The library structs are then cleared in the reverse order of their set-up, as the later
// ones refer to the earlier.
constexpr int kSerial = 0x426f6772;  // fixed, so rebuilds are byte-identical
constexpr float kQuality = 0.5f;     // Vorbis VBR quality, about 160 kbit/s for stereo
constexpr int kChunkFrames = 4096;

void WritePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}
}  // namespace

void WriteOgg(const std::string& path, const std::vector<float>& stereo, bool loop) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error(path + ": cannot write the file");

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kSampleRate, kQuality) != 0) {
    // These C structs have no destructors, so this early exit has to clear info itself.
    vorbis_info_clear(&info);
    throw std::runtime_error(path + ": the Vorbis encoder refused its settings");
  }
  // One frame is a left and a right sample, so 8192 floats are 4096 frames; LOOPLENGTH counts
  // frames too.
  const long frames = static_cast<long>(stereo.size() / 2);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  if (loop) {
    // The mixer then loops inside the decoder, sample-exact.
    vorbis_comment_add_tag(&comment, "LOOPSTART", "0");
    vorbis_comment_add_tag(&comment, "LOOPLENGTH", std::to_string(frames).c_str());
  }
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  // A Vorbis stream must open with these three packets in this order. The flush below forces out
  // even a part-filled page, so audio starts on a fresh one.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(out, page);

  long done = 0;
  bool ended = false;
  while (!ended) {
    // The last chunk may be short: 10000 frames go in as 4096, 4096 and 1808, and the next turn
    // gets 0.
    const long chunk = std::min<long>(kChunkFrames, frames - done);
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
      for (long i = 0; i < chunk; ++i) {
        buffer[0][i] = stereo[2 * (done + i)];
        buffer[1][i] = stereo[2 * (done + i) + 1];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
      done += chunk;
    } else {
      // Without this call no packet would carry the end mark, and the outer loop would never
      // finish.
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    }
    // A chunk may complete no block or several, so each stage is drained before more samples go
    // in.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here, because the bitrate manager hands them out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          WritePage(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // The stream keeps its error state, so a failed write of an early page still shows here.
  if (!out) throw std::runtime_error(path + ": write failed");
}
