#include "engine/video/FfmpegVideoPlayer.h"

#include <cmath>

#include "engine/video/AvError.h"
#include "engine/video/FfmpegLibrary.h"

struct FfmpegVideoPlayer::Decoder {
    const FfmpegLibrary* ff;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;  // the next picture, decoded ahead of the play position
    int stream = -1;
    double timeBase = 0.0;
    double frameStep = 1.0 / 25.0;  // how long the last picture of a pass stays
    int64_t firstPts = AV_NOPTS_VALUE;
    double position = 0.0;   // seconds since the start of the current pass
    double nextTime = 0.0;   // time of `frame` in the pass
    double lastTime = -1.0;  // time of the newest picture decoded in the pass
    bool hasNext = false;
    bool drained = false;  // the end of the file was handed to the decoder
    bool stuck = false;    // rewinding failed: the last picture stays
    std::shared_ptr<Texture2D> texture;

    explicit Decoder(const FfmpegLibrary* library) : ff(library) {}
    ~Decoder() {
        ff->sws_freeContext(scale);
        ff->av_frame_free(&frame);
        ff->av_packet_free(&packet);
        ff->avcodec_free_context(&codec);
        ff->avformat_close_input(&format);
    }

    // Decodes the next picture into `frame`; false at the end of the stream or on a hard error.
    bool DecodeNext() {
        for (;;) {
            int ret = ff->avcodec_receive_frame(codec, frame);
            if (ret == 0) {
                const int64_t ts = frame->best_effort_timestamp;
                if (firstPts == AV_NOPTS_VALUE && ts != AV_NOPTS_VALUE) firstPts = ts;
                double t = ts == AV_NOPTS_VALUE ? lastTime + frameStep
                                                : static_cast<double>(ts - firstPts) * timeBase;
                if (lastTime < 0.0 && ts == AV_NOPTS_VALUE) t = 0.0;
                nextTime = std::max(t, lastTime < 0.0 ? 0.0 : lastTime);  // never backwards
                lastTime = nextTime;
                return true;
            }
            if (ret != AVERROR(EAGAIN) || drained) return false;
            ret = ff->av_read_frame(format, packet);
            if (ret < 0) {
                ff->avcodec_send_packet(codec, nullptr);
                drained = true;
                continue;
            }
            // A damaged packet is skipped; the next key picture carries on.
            if (packet->stream_index == stream) ff->avcodec_send_packet(codec, packet);
            ff->av_packet_unref(packet);
        }
    }

    // Writes `frame` into the texture, bottom row first.
    void Show() {
        const int w = texture->width(), h = texture->height();
        scale = ff->sws_getCachedContext(scale, frame->width, frame->height,
                                         static_cast<AVPixelFormat>(frame->format), w, h,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scale) return;
        uint8_t* top = texture->EditPixels() + static_cast<size_t>(h - 1) * w * 4;
        uint8_t* planes[4] = {top, nullptr, nullptr, nullptr};
        int strides[4] = {-w * 4, 0, 0, 0};
        ff->sws_scale(scale, frame->data, frame->linesize, 0, frame->height, planes, strides);
    }

    bool Rewind() {
        const int64_t start = firstPts == AV_NOPTS_VALUE ? 0 : firstPts;
        if (ff->av_seek_frame(format, stream, start, AVSEEK_FLAG_BACKWARD) < 0 &&
            ff->avformat_seek_file(format, -1, INT64_MIN, 0, 0, 0) < 0)
            return false;
        ff->avcodec_flush_buffers(codec);
        drained = false;
        lastTime = -1.0;
        return DecodeNext();
    }
};

FfmpegVideoPlayer::FfmpegVideoPlayer() = default;

FfmpegVideoPlayer::~FfmpegVideoPlayer() = default;

bool FfmpegVideoPlayer::Open(const std::string& path) {
    m_decoder.reset();
    m_error.clear();
    auto fail = [&](const std::string& why) {
        m_error = "video: cannot play " + path + ": " + why;
        return false;
    };
    std::string missing;
    const FfmpegLibrary* ff = FfmpegLibrary::Load(missing);
    if (!ff) return fail(missing);
    auto d = std::make_unique<Decoder>(ff);
    int ret = ff->avformat_open_input(&d->format, path.c_str(), nullptr, nullptr);
    if (ret < 0) return fail(AvError(ret));
    ret = ff->avformat_find_stream_info(d->format, nullptr);
    if (ret < 0) return fail(AvError(ret));
    const AVCodec* codec = nullptr;
    d->stream = ff->av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d->stream < 0 || !codec) return fail("no picture stream it can decode");
    AVStream* st = d->format->streams[d->stream];
    d->codec = ff->avcodec_alloc_context3(codec);
    d->packet = ff->av_packet_alloc();
    d->frame = ff->av_frame_alloc();
    if (!d->codec || !d->packet || !d->frame) return fail("out of memory");
    if ((ret = ff->avcodec_parameters_to_context(d->codec, st->codecpar)) < 0 ||
        (ret = ff->avcodec_open2(d->codec, codec, nullptr)) < 0)
        return fail(AvError(ret));
    if (d->codec->width <= 0 || d->codec->height <= 0) return fail("the picture has no size");
    // Clips come from downloads: a few bytes may claim a picture that no texture could hold.
    if (d->codec->width > kMaxSide || d->codec->height > kMaxSide)
        return fail("the picture is " + std::to_string(d->codec->width) + " x " +
                    std::to_string(d->codec->height) + ", larger than " + std::to_string(kMaxSide) +
                    " on a side");
    d->timeBase = av_q2d(st->time_base);
    const AVRational rate = ff->av_guess_frame_rate(d->format, st, nullptr);
    if (rate.num > 0 && rate.den > 0) d->frameStep = 1.0 / av_q2d(rate);
    if (!d->DecodeNext()) return fail("no picture could be decoded (damaged or cut short)");
    d->texture = std::make_shared<Texture2D>(d->codec->width, d->codec->height);
    d->texture->name = path;
    d->Show();
    d->hasNext = d->DecodeNext();
    m_decoder = std::move(d);
    return true;
}

void FfmpegVideoPlayer::Advance(double seconds) {
    Decoder* d = m_decoder.get();
    if (!d || d->stuck || seconds <= 0.0) return;
    d->position += seconds;
    for (;;) {
        if (d->hasNext) {
            if (d->nextTime > d->position) return;
            d->Show();
            d->hasNext = d->DecodeNext();
            continue;
        }
        // The last picture stays for one frame step, then the clip starts over; a long step
        // skips whole passes instead of decoding them.
        const double length = d->lastTime + d->frameStep;
        if (d->position < length) return;
        d->position = std::fmod(d->position - length, length);
        if (!d->Rewind()) {
            d->stuck = true;
            return;
        }
        d->hasNext = true;
    }
}

bool FfmpegVideoPlayer::IsOpen() const {
    return m_decoder != nullptr;
}

std::shared_ptr<Texture2D> FfmpegVideoPlayer::texture() const {
    return m_decoder ? m_decoder->texture : nullptr;
}

double FfmpegVideoPlayer::duration() const {
    if (!m_decoder || !m_decoder->format || m_decoder->format->duration == AV_NOPTS_VALUE)
        return 0.0;
    return static_cast<double>(m_decoder->format->duration) / AV_TIME_BASE;
}

std::unique_ptr<VideoPlayer> MakeDefaultVideoPlayer() {
    return std::make_unique<FfmpegVideoPlayer>();
}
