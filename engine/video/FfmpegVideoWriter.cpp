/*
 * Encodes RGBA pictures and float sound into one MP4 file through two encoders that share a muxer.
 * Open builds a complete Encoder before storing it; AddPicture and AddSound fill reusable frames,
 * and Send moves them through an encoder into the file. Close drains what the encoders still hold
 * and writes the trailer. AddPicture and AddSound use the encoder unchecked, so they need a
 * successful Open first. Time comes from counting pictures and samples, not from a clock.
 */
#include "engine/video/FfmpegVideoWriter.h"

#include <algorithm>
#include <vector>

#include "engine/video/AvError.h"
#include "engine/video/FfmpegLibrary.h"

// Owns the FFmpeg objects of one file, except the two streams, which belong to `format` and go
// with it.
struct FfmpegVideoWriter::Encoder {
    const FfmpegLibrary* ff;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    // The counters serve directly as time stamps, since the encoders' time bases are one frame and
    // one sample: picture 90 at 60 frames a second stands at 1.5 s.
    int64_t nextPicture = 0;     // in frames
    int64_t nextSound = 0;       // in samples
    std::vector<float> waiting;  // interleaved samples short of a whole encoder frame
    bool headerWritten = false;

    explicit Encoder(const FfmpegLibrary* library) : ff(library) {}
    // Also cleans up after an Open that failed halfway, when some pointers are still null;
    // FFmpeg's free functions accept that. The output is closed by hand because freeing the format
    // context does not do it. No trailer is written here: that takes Close.
    ~Encoder() {
        ff->sws_freeContext(scale);
        ff->av_frame_free(&picture);
        ff->av_frame_free(&sound);
        ff->av_packet_free(&packet);
        ff->avcodec_free_context(&video);
        ff->avcodec_free_context(&audio);
        if (format) {
            if (format->pb) ff->avio_closep(&format->pb);
            ff->avformat_free_context(format);
        }
    }

    // Hands a frame (nullptr: the end) to an encoder and writes every packet it gives back.
    int Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        // One frame may yield no packet or several. EAGAIN means the encoder wants more input and
        // EOF that it is fully drained, so both count as success.
        int ret = ff->avcodec_send_frame(codec, frame);
        while (ret >= 0) {
            ret = ff->avcodec_receive_packet(codec, packet);
            if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return 0;
            if (ret < 0) return ret;
            // A picture lasts one frame: the file's length then counts the last one too.
            if (codec->codec_type == AVMEDIA_TYPE_VIDEO && packet->duration == 0)
                packet->duration = 1;
            // Writing the header may change a stream's time base, so stamps are converted: picture
            // 3 at 1/60 becomes 768 at 1/15360.
            ff->av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, ready for the
            // next round.
            ret = ff->av_interleaved_write_frame(format, packet);
        }
        return ret;
    }

    // Encodes the waiting sound a whole encoder frame at a time (the rest, too, at the end).
    int EncodeSound(bool end) {
        const int channels = audio->ch_layout.nb_channels;
        const int size = audio->frame_size;
        size_t at = 0;
        int ret = 0;
        // With 1024 samples a frame and two channels, 5000 waiting floats give two frames (4096
        // floats) and leave 904; at the end these go out as a short frame of 452 samples. AddSound
        // appends whole sample groups, so n is at least 1 here.
        while (ret >= 0 && (waiting.size() - at >= static_cast<size_t>(size) * channels ||
                            (end && at < waiting.size()))) {
            const int n = std::min<int>(size, static_cast<int>((waiting.size() - at) / channels));
            // The encoder may still hold the buffer of the previous frame; this gives the frame a
            // buffer of its own before it is overwritten.
            if ((ret = ff->av_frame_make_writable(sound)) < 0) break;
            sound->nb_samples = n;
            // The encoder takes one plane per channel.
            for (int c = 0; c < channels; ++c) {
                auto* plane = reinterpret_cast<float*>(sound->data[c]);
                for (int i = 0; i < n; ++i)
                    plane[i] = waiting[at + static_cast<size_t>(i) * channels + c];
            }
            sound->pts = nextSound;
            nextSound += n;
            at += static_cast<size_t>(n) * channels;
            ret = Send(audio, audioStream, sound);
        }
        // Erased once after the loop, so the remainder is moved down a single time.
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(at));
        return ret;
    }
};

FfmpegVideoWriter::FfmpegVideoWriter() = default;
// Defined here because destroying the unique_ptr needs the complete Encoder type.
FfmpegVideoWriter::~FfmpegVideoWriter() = default;

bool FfmpegVideoWriter::Open(const std::string& path, const Settings& settings,
                             std::string& error) {
    // Drops a file still open without finishing it, so call Close before opening another. From
    // here on the work is done on a local encoder, which an early return destroys; IsOpen turns
    // true only when everything has succeeded.
    m_encoder.reset();
    const auto fail = [&error](const std::string& why) {
        error = why;
        return false;
    };
    std::string missing;
    const FfmpegLibrary* ff = FfmpegLibrary::Load(missing);
    if (!ff) return fail(missing);
    auto e = std::make_unique<Encoder>(ff);
    // Clearing the lowest bit rounds down to even, as 4:2:0 colour is stored at half size: 1281
    // becomes 1280, and 1 becomes 0, which the next line refuses.
    const int width = settings.width & ~1, height = settings.height & ~1;
    if (width < 2 || height < 2) return fail("the picture is too small to record");
    int ret = ff->avformat_alloc_output_context2(&e->format, nullptr, "mp4", path.c_str());
    if (ret < 0) return fail(AvError(ret));
    // No encoder version or time stamp in the file: the same run makes the same bytes.
    e->format->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* h264 = ff->avcodec_find_encoder_by_name("libx264");
    if (!h264) return fail("this FFmpeg has no H.264 encoder (libx264)");
    e->video = ff->avcodec_alloc_context3(h264);
    e->video->width = width;
    e->video->height = height;
    e->video->pix_fmt = AV_PIX_FMT_YUV420P;
    e->video->time_base = AVRational{1, settings.frameRate};
    e->video->framerate = AVRational{settings.frameRate, 1};
    e->video->gop_size = settings.frameRate;
    // MP4 keeps the codec headers once in the file's own header, so the encoder must put them
    // aside. Like the options below, this has to be set before avcodec_open2.
    e->video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_BITEXACT;
    ff->av_opt_set(e->video->priv_data, "preset", "veryfast", 0);
    ff->av_opt_set(e->video->priv_data, "crf", "20", 0);
    if ((ret = ff->avcodec_open2(e->video, h264, nullptr)) < 0)
        return fail("H.264: " + AvError(ret));

    const AVCodec* aac = ff->avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac) return fail("this FFmpeg has no AAC encoder");
    e->audio = ff->avcodec_alloc_context3(aac);
    e->audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    e->audio->sample_rate = settings.sampleRate;
    ff->av_channel_layout_default(&e->audio->ch_layout, settings.channels);
    e->audio->bit_rate = 160000;
    e->audio->time_base = AVRational{1, settings.sampleRate};
    e->audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_BITEXACT;
    if ((ret = ff->avcodec_open2(e->audio, aac, nullptr)) < 0) return fail("AAC: " + AvError(ret));

    e->videoStream = ff->avformat_new_stream(e->format, nullptr);
    e->audioStream = ff->avformat_new_stream(e->format, nullptr);
    if (!e->videoStream || !e->audioStream) return fail("no memory for the streams");
    // Copied only after both encoders are open, since opening them fills in the codec headers the
    // file needs.
    ff->avcodec_parameters_from_context(e->videoStream->codecpar, e->video);
    ff->avcodec_parameters_from_context(e->audioStream->codecpar, e->audio);
    e->videoStream->time_base = e->video->time_base;
    e->audioStream->time_base = e->audio->time_base;

    e->picture = ff->av_frame_alloc();
    e->sound = ff->av_frame_alloc();
    e->packet = ff->av_packet_alloc();
    e->picture->format = AV_PIX_FMT_YUV420P;
    e->picture->width = width;
    e->picture->height = height;
    e->sound->format = AV_SAMPLE_FMT_FLTP;
    e->sound->sample_rate = settings.sampleRate;
    // The encoder chooses its frame size when it opens, so the sound frame can't be laid out
    // earlier.
    e->sound->nb_samples = e->audio->frame_size;
    ff->av_channel_layout_copy(&e->sound->ch_layout, &e->audio->ch_layout);
    if (ff->av_frame_get_buffer(e->picture, 0) < 0 || ff->av_frame_get_buffer(e->sound, 0) < 0)
        return fail("no memory for the frames");

    // The file is first touched here, so settings or encoders refused above leave an existing file
    // at the path as it was.
    if ((ret = ff->avio_open(&e->format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return fail(AvError(ret));
    AVDictionary* muxing = nullptr;
    // Makes the trailer step move the index to the front of the file.
    ff->av_dict_set(&muxing, "movflags", "+faststart", 0);
    ret = ff->avformat_write_header(e->format, &muxing);
    // Freed before the result is tested, so that both outcomes release it.
    ff->av_dict_free(&muxing);
    if (ret < 0) return fail(AvError(ret));
    e->headerWritten = true;
    m_encoder = std::move(e);
    return true;
}

bool FfmpegVideoWriter::AddPicture(int width, int height, const uint8_t* rgba, std::string& error) {
    Encoder& e = *m_encoder;
    const FfmpegLibrary* ff = e.ff;
    // Reuses the converter while the input size stays the same and replaces it when the size
    // changes; the output keeps the size set in Open.
    e.scale = ff->sws_getCachedContext(e.scale, width, height, AV_PIX_FMT_RGBA, e.video->width,
                                       e.video->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                                       nullptr, nullptr);
    if (!e.scale) {
        error =
            "cannot convert a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    int ret = ff->av_frame_make_writable(e.picture);
    if (ret >= 0) {
        // Rows must be packed without padding, top row first: a picture 640 wide has 2560 bytes a
        // row.
        const uint8_t* rows[1] = {rgba};
        const int stride[1] = {width * 4};
        ff->sws_scale(e.scale, rows, stride, 0, height, e.picture->data, e.picture->linesize);
        e.picture->pts = e.nextPicture++;
        ret = e.Send(e.video, e.videoStream, e.picture);
    }
    if (ret < 0) error = AvError(ret);
    return ret >= 0;
}

// `frames` counts samples per channel: 480 stereo frames are 960 floats. Success may only mean
// that the sound is waiting for a full encoder frame.
bool FfmpegVideoWriter::AddSound(const float* interleaved, int frames, std::string& error) {
    Encoder& e = *m_encoder;
    e.waiting.insert(e.waiting.end(), interleaved,
                     interleaved + static_cast<size_t>(frames) * e.audio->ch_layout.nb_channels);
    const int ret = e.EncodeSound(false);
    if (ret < 0) error = AvError(ret);
    return ret >= 0;
}

bool FfmpegVideoWriter::Close(std::string& error) {
    if (!m_encoder) return true;
    Encoder& e = *m_encoder;
    const FfmpegLibrary* ff = e.ff;
    // The order matters: leftover sound must go in before the encoders are told of the end, and
    // both must be drained before the trailer. A failed step skips the rest, so the first error is
    // the one reported.
    int ret = e.EncodeSound(true);
    if (ret >= 0) ret = e.Send(e.video, e.videoStream, nullptr);
    if (ret >= 0) ret = e.Send(e.audio, e.audioStream, nullptr);
    if (ret >= 0) ret = ff->av_write_trailer(e.format);
    // Closed here rather than left to the destructor, which could not report a failed last write.
    // The call clears the pointer, so the destructor does not close it again.
    if (ret >= 0 && e.format->pb) ret = ff->avio_closep(&e.format->pb);
    if (ret < 0) error = AvError(ret);
    m_encoder.reset();
    return ret >= 0;
}
