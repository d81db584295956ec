#pragma once
#include <memory>
#include <string>

#include "engine/video/VideoPlayer.h"

/// Decodes a clip with FFmpeg (libavformat demuxes, libavcodec decodes, libswscale converts to
/// RGBA) one frame ahead of the play position, and rewinds to the start after the last frame.
/// Only the picture stream is read; sound is never decoded.
class FfmpegVideoPlayer final : public VideoPlayer {
public:
    /// The longest side of a picture it plays, in pixels.
    static constexpr int kMaxSide = 4096;

    FfmpegVideoPlayer();
    ~FfmpegVideoPlayer() override;

    bool Open(const std::string& path) override;
    void Advance(double seconds) override;
    bool IsOpen() const override;
    std::shared_ptr<Texture2D> texture() const override;
    double duration() const override;

private:
    struct Decoder;  // keeps the FFmpeg types inside the .cpp
    std::unique_ptr<Decoder> m_decoder;
};
