#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

namespace Zev {

/// Plays a video file into a picture on the screen, always looping, on the game's unscaled
/// clock: the cross-promotion screens show an app's cached clip through it. The player comes
/// from the engine's VideoPlayers when a play starts; a file that cannot be played is logged
/// in one line and leaves the picture as it was.
class ZevStreamVideo : public Component {
    DW_COMPONENT(ZevStreamVideo, Component)
public:
    /// The picture the frames are shown in (set in the scene).
    Ref<Image> m_frameImage;
    /// No play has started yet.
    bool m_firstRun = true;
    /// Playback stands still.
    bool m_isPaused = false;

    /// Plays the file at path, looping whatever `loop` says (the screens always want a loop).
    void PlayVideo(const std::string& path, bool loop = true);
    /// Starts the file set last from its beginning.
    void Play();
    /// Before the first play starts it; afterwards pauses a playing video or resumes a paused one.
    void PlayPause();
    /// The same as PlayPause.
    void Toggle() { PlayPause(); }
    /// Switches to another file; a video that has started moves to it at once.
    void SetVideoSource(const std::string& path);

    /// The file set last.
    const std::string& videoPath() const { return m_videoPath; }
    /// The player of the current play (none before one started or after its file was refused).
    VideoPlayer* player() const { return m_player.get(); }

    void OnFrame() override;

private:
    void PlaySequence();

    std::string m_videoPath;
    std::unique_ptr<VideoPlayer> m_player;
};

}  // namespace Zev
