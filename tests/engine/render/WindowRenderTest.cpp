#include <fstream>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WindowHarness.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

bool Near(const Color& c, const Color& want, float tol = 0.12f) {
    return std::fabs(c.r - want.r) <= tol && std::fabs(c.g - want.g) <= tol &&
           std::fabs(c.b - want.b) <= tol;
}

std::string Describe(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

const Color kBackground(0.1f, 0.1f, 0.3f, 1.0f);

// A rectangle on the overlay canvas, its centre at a point in 1080 x 1920 canvas units.
RectTransform* MakeRect(Scene& scene, Transform* canvas, const std::string& name, Vector2 centre,
                        Vector2 size) {
    auto* rt =
        static_cast<RectTransform*>(scene.CreateObject<RectTransform>(name, canvas)->transform());
    rt->SetAnchors(Vector2(0.0f), Vector2(0.0f));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

// The scene the window tests look at: a lit red box in the middle, a particle burst to its
// lower left, and on the canvas a green image, a blue image filled to one half, and a label.
void BuildTestScene(Scene& s) {
    SceneObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>()->backgroundColor = kBackground;

    SceneObject* sun = s.CreateObject("Sun");
    sun->transform()->SetEulerAngles(Vector3(30, 0, 0));
    sun->AddComponent<Light>();

    SceneObject* box = s.CreateObject("Box");
    auto* mr = box->AddComponent<MeshRenderer>();
    mr->mesh = MeshBuilder().Add(MeshBuilder::Box(Vector3(2.0f))).Build("Box");
    mr->sharedMaterial = std::make_shared<Material>(Color(1, 0, 0));

    SceneObject* sparks = s.CreateObject("Sparks");
    sparks->transform()->SetPosition(Vector3(-2, -2, 0));
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {ParticleBurst{0.0f, 30, 30}};
    ps->shape = ParticleShape::Point;
    ps->startSpeed = 0.0f;
    ps->startLifetime = 10.0f;
    ps->startSize = 1.2f;
    ps->startColor = Color(1, 1, 0);

    SceneObject* canvasObj = s.CreateObject<RectTransform>("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<CanvasScaler>();
    Transform* canvas = canvasObj->transform();

    MakeRect(s, canvas, "Green", Vector2(200, 1700), Vector2(300, 200))
        ->gameObject()
        ->AddComponent<Image>()
        ->color = Color(0, 1, 0);

    auto* fill = MakeRect(s, canvas, "Fill", Vector2(540, 1500), Vector2(600, 200))
                     ->gameObject()
                     ->AddComponent<Image>();
    fill->sprite = Sprite::Create(Texture2D::Solid(4, 4, Color::White()));
    fill->color = Color(0, 0, 1);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0.5f;

    auto* label = MakeRect(s, canvas, "Label", Vector2(540, 300), Vector2(1000, 200))
                      ->gameObject()
                      ->AddComponent<Text>();
    label->text = "HELLO";
    label->fontSize = 150.0f;
    label->color = Color::White();
}

}  // namespace

class RenderWindow : public WindowHarness {};

namespace {

// Checks the test scene's picture at known places.
void ExpectTestScenePicture(const WindowHarness::Frame& f) {
    ASSERT_EQ(f.width, 540);
    ASSERT_EQ(f.height, 960);
    // The box faces the camera and the light: bright red in the middle of the screen.
    EXPECT_TRUE(Near(f.At(270, 480), Color(1, 0, 0))) << Describe(f.At(270, 480));
    // Background around it.
    EXPECT_TRUE(Near(f.At(500, 480), kBackground, 0.03f)) << Describe(f.At(500, 480));
    // Canvas units are half a pixel here: the green image sits at (100, 850).
    EXPECT_TRUE(Near(f.At(100, 850), Color(0, 1, 0))) << Describe(f.At(100, 850));
    // The fill covers the left half of its rectangle (x 120..420 on screen) and nothing of the
    // right.
    EXPECT_TRUE(Near(f.At(150, 750), Color(0, 0, 1))) << Describe(f.At(150, 750));
    EXPECT_TRUE(Near(f.At(260, 750), Color(0, 0, 1))) << Describe(f.At(260, 750));
    EXPECT_TRUE(Near(f.At(280, 750), kBackground, 0.03f)) << Describe(f.At(280, 750));
    EXPECT_TRUE(Near(f.At(400, 750), kBackground, 0.03f)) << Describe(f.At(400, 750));
    // The particles pile up where the system stands.
    const Vector3 sp = Camera::main()->WorldToScreenPoint(Vector3(-2, -2, 0));
    EXPECT_TRUE(Near(f.At(sp.x, sp.y), Color(1, 1, 0), 0.2f)) << Describe(f.At(sp.x, sp.y));
    // The label: white letters inside its rectangle (x 20..520, y 100..200), none around it.
    int white = 0, outside = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 20; x < 520; ++x) white += Near(f.At(x, y), Color::White(), 0.1f) ? 1 : 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 540; ++x) outside += Near(f.At(x, y), Color::White(), 0.1f) ? 1 : 0;
    EXPECT_GT(white, 1500);
    EXPECT_EQ(outside, 0);
}

}  // namespace

TEST_F(RenderWindow, DrawsMeshesCanvasAndParticles) {
    SKIP_WITHOUT_WINDOW();
    ASSERT_EQ(engine().screenWidth(), 540);
    ASSERT_EQ(engine().screenHeight(), 960);
    LoadScene("Test", BuildTestScene);
    StepFrames(3);
    ExpectTestScenePicture(ReadFrame());
}

TEST_F(RenderWindow, PhonePathOnGlesDrawsTheSamePicture) {
    WindowConfig cfg;
    cfg.vsync = false;
    cfg.forceGles = true;
    if (!InstallWindowBackends(engine(), cfg))
        GTEST_SKIP() << "no OpenGL ES 3.0 context can be had on this machine";
    auto* gl = dynamic_cast<GlRenderer*>(&engine().renderer());
    ASSERT_NE(gl, nullptr);
    EXPECT_TRUE(gl->gles());
    LoadScene("Test", BuildTestScene);
    StepFrames(3);
    ExpectTestScenePicture(ReadFrame());
}

TEST_F(RenderWindow, ScreenshotIsPngOfTheScreenSize) {
    SKIP_WITHOUT_WINDOW();
    LoadScene("Test", BuildTestScene);
    StepFrames(1);
    const auto path =
        std::filesystem::temp_directory_path() / ("dw-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(WriteScreenshotPng(engine(), path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(sig, sig + 8, bytes.begin()));
    auto be32 = [&](size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);
}
