/*
 * Opens a video file, swaps an AudioCapture in as the engine's audio output, and then hands the
 * writer one picture and the captured sound per frame. OnFrameEnd does nothing until Start has
 * opened the file. The first failed frame is kept in m_error, which stops later writes and takes
 * precedence over a closing error in Finish.
 */
#include "app/Recorder.h"

#include "engine/audio/AudioCapture.h"
#include "engine/core/Engine.h"

namespace {
constexpr int kSampleRate = 48000;  // 800 samples a frame at 60 frames a second
constexpr int kChannels = 2;
}  // namespace

Recorder::Recorder(Engine& engine) : m_engine(engine) {}

Recorder::~Recorder() {
    std::string ignored;
    m_writer.Close(ignored);
}

std::string Recorder::Start(const std::string& path) {
    FfmpegVideoWriter::Settings s;
    s.width = m_engine.screenWidth();
    s.height = m_engine.screenHeight();
    s.frameRate = 60;
    s.sampleRate = kSampleRate;
    s.channels = kChannels;
    std::string error;
    if (!m_writer.Open(path, s, error)) return error;
    m_path = path;
    // The capture plays the sound through the output it replaces as well.
    auto capture =
        std::make_unique<AudioCapture>(m_engine.SetAudio(nullptr), kSampleRate, kChannels);
    // The plain pointer must be taken before the move below hands the capture to the engine.
    m_capture = capture.get();
    m_engine.SetAudio(std::move(capture));
    return "";
}

void Recorder::OnFrameEnd() {
    if (!m_writer.IsOpen() || !m_error.empty()) return;
    int w = 0, h = 0;
    std::string error;
    if (!m_engine.renderer().ReadPixels(w, h, m_rgba))
        error = "no frame was drawn";
    else if (m_writer.AddPicture(w, h, m_rgba.data(), error)) {
        const std::vector<float> sound = m_capture->TakeSamples();
        // The channels are interleaved: 1600 floats make 800 samples of each.
        m_writer.AddSound(sound.data(), static_cast<int>(sound.size() / kChannels), error);
    }
    if (!error.empty()) m_error = "frame " + std::to_string(m_frames + 1) + ": " + error;
    ++m_frames;
}

std::string Recorder::Finish() {
    std::string error;
    if (!m_writer.Close(error) && m_error.empty()) m_error = error;
    return m_error;
}
