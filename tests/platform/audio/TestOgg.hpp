/*
 * Builds a complete Ogg Vorbis file in memory: three header packets first, then all samples in one
 * go, with packets gathered into pages and pages appended to the returned string. The library
 * objects build on one another, so they are cleared in the reverse order of their setup.
 */
#pragma once
// A mono sine tone of the given length, encoded as Ogg Vorbis by libvorbis.
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <string>

namespace testing_support {

inline std::string sineOgg(int ms, int rate = 22050) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 1, rate, 0.1f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    std::string out;
    ogg_page og;
    // Pageout hands over a page once enough data has gathered; flush forces out what is left.
    auto drain = [&](bool flush) {
        while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.append(reinterpret_cast<char*>(og.header), og.header_len);
            out.append(reinterpret_cast<char*>(og.body), og.body_len);
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Ogg Vorbis wants audio to begin on a fresh page, so the headers are flushed first.
    drain(true);
    // 500 ms at 22050 Hz gives 11025 samples.
    int n = rate * ms / 1000;
    float** buffer = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i) buffer[0][i] = 0.3f * std::sin(i * 2 * 3.14159265f * 440 / rate);
    vorbis_analysis_wrote(&vd, n);
    // Writing zero samples marks the end of input, which lets the encoder finish its last blocks.
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &packet)) {
            ogg_stream_packetin(&os, &packet);
            drain(false);
        }
    }
    drain(true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace testing_support
