#pragma once
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

// Every FFmpeg function the video player and writer call.
#define DW_FFMPEG_FUNCTIONS(X)         \
    X(av_channel_layout_copy)          \
    X(av_channel_layout_default)       \
    X(av_dict_free)                    \
    X(av_dict_set)                     \
    X(av_find_best_stream)             \
    X(av_frame_alloc)                  \
    X(av_frame_free)                   \
    X(av_frame_get_buffer)             \
    X(av_frame_make_writable)          \
    X(av_guess_frame_rate)             \
    X(av_interleaved_write_frame)      \
    X(av_log_set_level)                \
    X(av_opt_set)                      \
    X(av_packet_alloc)                 \
    X(av_packet_free)                  \
    X(av_packet_rescale_ts)            \
    X(av_packet_unref)                 \
    X(av_read_frame)                   \
    X(av_seek_frame)                   \
    X(av_strerror)                     \
    X(av_write_trailer)                \
    X(avcodec_alloc_context3)          \
    X(avcodec_find_encoder)            \
    X(avcodec_find_encoder_by_name)    \
    X(avcodec_flush_buffers)           \
    X(avcodec_free_context)            \
    X(avcodec_open2)                   \
    X(avcodec_parameters_from_context) \
    X(avcodec_parameters_to_context)   \
    X(avcodec_receive_frame)           \
    X(avcodec_receive_packet)          \
    X(avcodec_send_frame)              \
    X(avcodec_send_packet)             \
    X(avformat_alloc_output_context2)  \
    X(avformat_close_input)            \
    X(avformat_find_stream_info)       \
    X(avformat_free_context)           \
    X(avformat_new_stream)             \
    X(avformat_open_input)             \
    X(avformat_seek_file)              \
    X(avformat_write_header)           \
    X(avio_closep)                     \
    X(avio_open)                       \
    X(sws_freeContext)                 \
    X(sws_getCachedContext)            \
    X(sws_scale)

/// FFmpeg's libraries, opened on the first video played or recorded rather than linked: they
/// pull in well over a hundred shared libraries, which would cost every run its start though
/// most never touch a video. Opened once per process and kept.
struct FfmpegLibrary {
    /// The functions, or nullptr with the reason in `error` when a library or a function of
    /// the version built against is missing (said again on every call).
    static const FfmpegLibrary* Load(std::string& error);

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, not a value
#define DW_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    DW_FFMPEG_FUNCTIONS(DW_FFMPEG_POINTER)
#undef DW_FFMPEG_POINTER
};
