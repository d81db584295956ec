/*
 * Encodes a list of solid colours as MPEG-4 video in an mp4 file, one frame per colour.
 * WriteTestClip sets up the muxer and encoder, then refills a single YUV frame for each colour,
 * sends it and lets Writer::Drain move the finished packets into the file. Writer owns the libav
 * objects, so an early return with an error text still frees them. The order is fixed: open the
 * encoder, write the header, send frames, flush, write the trailer.
 */
#include "support/TestClip.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
// Rounds, then clamps, so a colour component outside 0 to 1 saturates instead of wrapping in the
// cast.
uint8_t Byte(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVStream* stream = nullptr;
    ~Writer() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        // The file handle hangs off the format context, so it must be closed before that context
        // is freed.
        if (format && format->pb) avio_closep(&format->pb);
        avformat_free_context(format);
    }
    int Drain() {
        int ret;
        while ((ret = avcodec_receive_packet(codec, packet)) == 0) {
            packet->duration = 1;  // one frame, or the container cuts the last one off
            // Timestamps leave the encoder in 1/fps ticks; with a stream base of 1/10240 and 10
            // fps, a duration of 1 becomes 1024.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if ((ret = av_interleaved_write_frame(format, packet)) < 0) return ret;
        }
        // EAGAIN means the encoder wants another frame and EOF that flushing is complete; both are
        // normal ends.
        return ret == AVERROR(EAGAIN) || ret == AVERROR_EOF ? 0 : ret;
    }
};
}  // namespace

std::string WriteTestClip(const std::string& path, const std::vector<Color>& frames, int fps,
                          int width, int height) {
    Writer w;
    if (avformat_alloc_output_context2(&w.format, nullptr, "mp4", path.c_str()) < 0)
        return "no mp4 muxer";
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return "no MPEG-4 encoder";
    w.stream = avformat_new_stream(w.format, nullptr);
    w.codec = avcodec_alloc_context3(encoder);
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    w.codec->width = width;
    w.codec->height = height;
    w.codec->time_base = {1, fps};
    w.codec->framerate = {fps, 1};
    w.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // Makes every frame a keyframe, so none is predicted from its neighbours.
    w.codec->gop_size = 1;
    w.codec->max_b_frames = 0;
    w.codec->flags |= AV_CODEC_FLAG_QSCALE;
    w.codec->global_quality = FF_QP2LAMBDA * 2;
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER)
        w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.codec, encoder, nullptr) < 0) return "encoder refused the settings";
    avcodec_parameters_from_context(w.stream->codecpar, w.codec);
    // Only a hint: writing the header may change it, which is why Drain rescales.
    w.stream->time_base = w.codec->time_base;
    if (avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot write " + path;
    if (avformat_write_header(w.format, nullptr) < 0) return "cannot write the header";
    w.frame->format = AV_PIX_FMT_YUV420P;
    w.frame->width = width;
    w.frame->height = height;
    if (av_frame_get_buffer(w.frame, 0) < 0) return "no frame buffer";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Color& c = frames[i];
        // BT.601 studio range, what the decoder's conversion expects by default.
        const uint8_t y = Byte(16 + 65.481 * c.r + 128.553 * c.g + 24.966 * c.b);
        // Pure red gives y 81, u 90, v 240; greys land on 128 in both chroma planes.
        const uint8_t u = Byte(128 - 37.797 * c.r - 74.203 * c.g + 112.0 * c.b);
        const uint8_t v = Byte(128 + 112.0 * c.r - 93.786 * c.g - 18.214 * c.b);
        // The encoder may still hold a reference to the previous picture's buffer.
        av_frame_make_writable(w.frame);
        for (int row = 0; row < height; ++row)
            std::fill_n(w.frame->data[0] + row * w.frame->linesize[0], width, y);
        // 4:2:0 chroma is halved both ways, so 32x32 luma has 16x16 planes.
        for (int row = 0; row < height / 2; ++row) {
            std::fill_n(w.frame->data[1] + row * w.frame->linesize[1], width / 2, u);
            std::fill_n(w.frame->data[2] + row * w.frame->linesize[2], width / 2, v);
        }
        w.frame->pts = static_cast<int64_t>(i);
        if (avcodec_send_frame(w.codec, w.frame) < 0 || w.Drain() < 0) return "encoding failed";
    }
    // A null frame starts the flush, releasing packets the encoder still holds.
    if (avcodec_send_frame(w.codec, nullptr) < 0 || w.Drain() < 0) return "flushing failed";
    if (av_write_trailer(w.format) < 0) return "cannot write the trailer";
    return "";
}
