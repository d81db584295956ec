#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

/// The video seam of the engine: plays one clip file into a texture, looping, on a time that only
/// moves when Advance is called (components pass the frame's unscaled delta, so headless runs
/// never read a wall clock). The frame on show is the last one whose time has come.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    /// Opens a clip and shows its first frame; false with one line in error() when the file
    /// cannot be played (missing, not a video, truncated).
    virtual bool Open(const std::string& path) = 0;
    /// Moves the play position on by seconds, showing the frames whose time has come and starting
    /// over after the last one. Does nothing while no clip is open.
    virtual void Advance(double seconds) = 0;
    /// Whether a clip is open.
    virtual bool IsOpen() const = 0;
    /// The picture frames are written into (none while no clip is open).
    virtual std::shared_ptr<Texture2D> texture() const = 0;
    /// Seconds from the first frame to the end of the last one (0 while none is open).
    virtual double duration() const = 0;
    /// Why the last Open failed ("" after a success).
    const std::string& error() const { return m_error; }

protected:
    std::string m_error;
};

/// The player a run makes unless it installs another maker: FFmpeg on the desktop, the null
/// twin in the browser (engine/video/web), which has no decoder.
std::unique_ptr<VideoPlayer> MakeDefaultVideoPlayer();

/// Plays nothing: opening always fails with a message. For runs that choose to decode no video.
class NullVideoPlayer final : public VideoPlayer {
public:
    bool Open(const std::string& path) override {
        m_error = "video: no decoder in this run, " + path + " is not played";
        return false;
    }
    void Advance(double /*seconds*/) override {}
    bool IsOpen() const override { return false; }
    std::shared_ptr<Texture2D> texture() const override { return nullptr; }
    double duration() const override { return 0.0; }
};
