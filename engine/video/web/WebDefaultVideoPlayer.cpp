#include "engine/video/VideoPlayer.h"

// The browser build has no FFmpeg: clips are not played, and the game goes on without them.
std::unique_ptr<VideoPlayer> MakeDefaultVideoPlayer() {
    return std::make_unique<NullVideoPlayer>();
}
