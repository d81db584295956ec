#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/FfmpegVideoWriter.h"

class AudioCapture;
class Engine;

/// Records a window run into an MP4 video (--record): after each frame the drawn picture and
/// the sound of that frame's game time go to the file, so the video runs at 60 frames a second
/// when every frame lasts 1/60 s (the app steps them so). The sound is mixed apart from the
/// speakers, which play on.
class Recorder {
public:
    explicit Recorder(Engine& engine);
    ~Recorder();

    /// Opens the file at the engine's screen size and starts capturing the sound; "" or why
    /// it could not start.
    std::string Start(const std::string& path);
    /// Adds the frame just drawn and its sound (a frame-end hook); a write that fails stops
    /// the recording, and Finish reports it.
    void OnFrameEnd();
    /// Finishes the file: "" or why the video is not whole.
    std::string Finish();

    /// Frames written so far.
    int frames() const { return m_frames; }

private:
    Engine& m_engine;
    FfmpegVideoWriter m_writer;
    AudioCapture* m_capture = nullptr;  // owned by the engine as its audio output
    std::string m_path;
    std::string m_error;  // the first failed write
    std::vector<uint8_t> m_rgba;
    int m_frames = 0;
};
