/*
 * Starts the set clip looping on enable, if the object has a video component.
 */
#include "game/services/ZevAutoPlayVideo.h"

#include "game/services/ZevStreamVideo.h"

namespace Zev {

void ZevAutoPlayVideo::OnEnable() {
    ZevStreamVideo* video = GetComponent<ZevStreamVideo>();
    if (video && !m_clip.empty()) video->PlayVideo(m_clip, true);
}

}  // namespace Zev
