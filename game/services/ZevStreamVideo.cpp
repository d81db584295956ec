/*
 * Opens a video file, shows the player's texture in the scene's image and advances playback each
 * frame. The public calls set the path and the flags, and PlaySequence does every start with a
 * fresh player.
 */
#include "game/services/ZevStreamVideo.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/video/VideoPlayers.h"

namespace Zev {

void ZevStreamVideo::PlayVideo(const std::string& path, bool /*loop*/) {
    m_videoPath = path;
    m_isPaused = false;
    PlaySequence();
}

void ZevStreamVideo::Play() {
    m_isPaused = false;
    PlaySequence();
}

void ZevStreamVideo::PlayPause() {
    if (m_firstRun) {
        PlaySequence();
        return;
    }
    m_isPaused = !m_isPaused;
}

void ZevStreamVideo::SetVideoSource(const std::string& path) {
    m_videoPath = path;
    // The pause flag is kept, so a paused video switches files and stays paused.
    if (!m_firstRun) PlaySequence();
}

void ZevStreamVideo::PlaySequence() {
    // Cleared before the file is opened, so even a refused file counts as a first run.
    m_firstRun = false;
    m_player = engine().Service<VideoPlayers>().Create();
    Debug::Log("Video path " + m_videoPath);
    // Opening reads the headers and the first picture, so the video is prepared at once.
    if (!m_player->Open(m_videoPath)) {
        Debug::LogError(m_player->error());
        m_player.reset();
        return;
    }
    Debug::Log("Done Preparing Video");
    if (Image* image = m_frameImage.get()) image->sprite = Sprite::Create(m_player->texture());
    Debug::Log("Playing Video");
}

void ZevStreamVideo::OnFrame() {
    // Without a player, before a start or after a refusal, the frame does nothing.
    if (m_player && !m_isPaused) m_player->Advance(engine().clock().unscaledDeltaTime());
}

}  // namespace Zev
