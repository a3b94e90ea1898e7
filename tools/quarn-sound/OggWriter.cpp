/*
 * Writes float samples to disk, either compressed through libvorbis and libogg or as plain 16-bit
 * PCM. On the compressed path, chunks of samples go into the analysis buffer and come out as
 * blocks, then packets, then pages, and the pages are what reaches the file. Both writers empty an
 * existing file on opening, and report failure through the return value and `error`.
 */
#include "OggWriter.h"

#include "Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace QuarnSound {

namespace {

// The page's pointers refer to memory held by the ogg stream, so it has to be written before the
// stream is used again.
void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

} // namespace

bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& samples, bool stereo,
              float quality, std::string& error) {
    const int channels = stereo ? 2 : 1;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "can't open the file for writing";
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only `info` has been set up, so it is all there is to clear. The target file is
    // already emptied by then.
    if (vorbis_encode_init_vbr(&info, channels, RATE, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the encoder refused the settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "quarn-sound");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number: the same sounds give the same files, so the repository only
    // changes when a sound does.
    ogg_stream_init(&stream, 0x51a2);

    // A Vorbis stream must open with these three packets in this order, before the audio.
    ogg_packet header;
    ogg_packet commentPacket;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // Flushing forces out a part-filled page, so the audio starts on a page of its own, as the
    // format requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        WritePage(out, page);
    }

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    constexpr size_t CHUNK = 4096;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // 10000 frames go in as 4096, 4096 and 1808, then a pass with 0. Empty input gets the 0 on
        // its first pass.
        const size_t n = std::min(CHUNK, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // the end of the stream
        } else {
            // The encoder wants one array per channel, so the samples are split here: in stereo,
            // frame 5 of channel 1 comes from index 11.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] =
                        samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    WritePage(out, page);
                    // The 0 above makes the encoder mark its last packet, and the page carrying
                    // that mark ends the outer loop.
                    ended = ogg_page_eos(&page) != 0;
                }
            }
        }
    }
    // Torn down in reverse order of setup; `info` goes last because the encoder state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!out) {
        error = "the write failed";
        return false;
    }
    return true;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, bool stereo,
              std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "can't open the file for writing";
        return false;
    }
    const uint16_t channels = stereo ? 2 : 1;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data header,
    // then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(RATE);
    u32(RATE * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        // Clamping comes first because converting an out-of-range float to an integer is
        // undefined. 0.5 becomes 16383, and -1 becomes -32767.
        const auto v = static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        out.write(reinterpret_cast<const char*>(&v), 2);
    }
    if (!out) {
        error = "the write failed";
        return false;
    }
    return true;
}

} // namespace QuarnSound
