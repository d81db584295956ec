#pragma once
#include <functional>
#include <memory>

#include "engine/video/VideoPlayer.h"

/// One engine's maker of video players (reach it with `Engine::Get().Service<VideoPlayers>()`).
/// It makes FFmpeg players unless a run or test installs another maker, such as the null twin.
class VideoPlayers {
public:
    VideoPlayers();
    /// A new player from the installed maker.
    std::unique_ptr<VideoPlayer> Create() const { return m_make(); }
    /// Installs the maker of later players.
    void SetMaker(std::function<std::unique_ptr<VideoPlayer>()> make) { m_make = std::move(make); }

private:
    std::function<std::unique_ptr<VideoPlayer>()> m_make;
};
