/*
 * Supplies the default maker, so Create works before any SetMaker call.
 */
#include "engine/video/VideoPlayers.h"

#include "engine/video/FfmpegVideoPlayer.h"

VideoPlayers::VideoPlayers() : m_make([] { return std::make_unique<FfmpegVideoPlayer>(); }) {}
