#pragma once
#include <cstdint>
#include <memory>
#include <string>

/// Writes a video file with FFmpeg: H.264 pictures (libx264, yuv420p, a key frame every second)
/// and AAC sound in MP4, laid out so a player can start before the whole file has arrived.
/// Pictures come as RGBA rows from the top at any size (scaled to the first one's size, cut to
/// even sides); sound as interleaved float samples. The same pictures and sound give the same
/// file, byte for byte.
class FfmpegVideoWriter {
public:
    struct Settings {
        int width = 0, height = 0;  // of the video; odd sides lose their last row or column
        int frameRate = 60;
        int sampleRate = 48000;
        int channels = 2;
    };

    FfmpegVideoWriter();
    ~FfmpegVideoWriter();

    /// Creates the file and its two streams; false with the reason in `error`.
    bool Open(const std::string& path, const Settings& settings, std::string& error);
    /// Encodes the next picture (it lasts one frame at the frame rate).
    bool AddPicture(int width, int height, const uint8_t* rgba, std::string& error);
    /// Encodes sound that follows the sound before it.
    bool AddSound(const float* interleaved, int frames, std::string& error);
    /// Flushes both encoders and finishes the file; false with the reason when it could not be
    /// written whole. The writer is closed afterwards either way.
    bool Close(std::string& error);
    /// Whether a file is open.
    bool IsOpen() const { return m_encoder != nullptr; }

private:
    struct Encoder;  // keeps the FFmpeg types inside the .cpp
    std::unique_ptr<Encoder> m_encoder;
};
