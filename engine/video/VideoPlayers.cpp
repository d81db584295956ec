/*
 * Gives a new VideoPlayers the platform's default maker, so Create works before any SetMaker.
 */
#include "engine/video/VideoPlayers.h"

VideoPlayers::VideoPlayers() : m_make(MakeDefaultVideoPlayer) {}
