/*
 * Checks that an object with a video player and an auto-play component starts its clip on being
 * enabled, and that an empty path starts nothing. It writes a small two-colour clip, named after
 * the process so that parallel runs do not collide, and steps a few frames for each case.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/services/ZevAutoPlayVideo.h"
#include "game/services/ZevStreamVideo.h"
#include "support/EngineHarness.h"
#include "support/TestClip.h"

namespace fs = std::filesystem;

namespace {

class ServicesAutoPlayVideo : public EngineHarness {};

TEST_F(ServicesAutoPlayVideo, EnablingPlaysTheSetClipAndWithoutOneNothingStarts) {
    const fs::path clip =
        fs::temp_directory_path() / ("dw_autoplay_" + std::to_string(::getpid()) + ".mp4");
    ASSERT_EQ(WriteTestClip(clip.string(), {Color(1, 0, 0), Color(0, 1, 0)}, 7), "");
    struct Row {
        const char* name;
        std::string clip;
        bool plays;
    };
    for (const Row& r : {Row{"a set clip", clip.string(), true}, Row{"no clip", "", false}}) {
        SCOPED_TRACE(r.name);
        SceneObject* obj = engine().CreateObject(r.name);
        // The object stays inactive while it is put together, so that enabling it finds the
        // picture and the clip already set.
        obj->SetActive(false);
        Image* image = obj->AddComponent<Image>();
        auto* video = obj->AddComponent<Zev::ZevStreamVideo>();
        video->m_frameImage = image;
        obj->AddComponent<Zev::ZevAutoPlayVideo>()->m_clip = r.clip;
        obj->SetActive(true);
        StepFrames(3);
        EXPECT_EQ(video->m_firstRun, !r.plays);
        EXPECT_EQ(video->videoPath(), r.clip);
        EXPECT_EQ(image->sprite != nullptr, r.plays) << "frames reach the picture";
    }
    fs::remove(clip);
}

}  // namespace
