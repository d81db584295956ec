/*
 * Draws small scenes through a real window and reads pixels back to check what ends up in front of
 * what: meshes, fog, canvases, sprites, GUI pictures and icons rendered to a texture. A typical
 * test opens the window, fills an empty scene through the fixture's helpers, steps one frame so
 * that it is drawn, and only then reads it; a later change shows only after another step. Frame
 * pixels count from the bottom left, as WorldToScreenPoint does, and the default window is 540 x
 * 960, so (270, 480) is the centre.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class RenderLayers : public WindowHarness {
protected:
    // The scene is loaded empty and filled by the test afterwards, so objects have to be made
    // before StepFrames draws them.
    Scene& NewScene() {
        return *LoadScene("Layers", [](Scene&) {});
    }

    // The tag is how Camera::main() finds this camera in the tests. It stands at z = -10 with no
    // rotation and looks along +z, so smaller z is nearer and a surface at z lies z + 10 away.
    Camera* MakeCamera(Scene& s, Color background = Color::Black()) {
        SceneObject* cam = s.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        Camera* c = cam->AddComponent<Camera>();
        c->backgroundColor = background;
        return c;
    }

    // Unlit by default, so a pixel shows the material's colour unchanged and can be compared
    // directly. Each box gets a material of its own, so a test can change one box's blending
    // without touching the others.
    MeshRenderer* MakeBox(Scene& s, Vector3 at, Vector3 size, Color c, bool lit = false) {
        SceneObject* o = s.CreateObject("Box");
        o->transform()->SetPosition(at);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->mesh = MeshBuilder().Add(MeshBuilder::Box(size)).Build();
        mr->sharedMaterial = std::make_shared<Material>(c);
        mr->sharedMaterial->lit = lit;
        return mr;
    }

    Canvas* MakeCanvas(Scene& s, int order, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                       Camera* cam = nullptr) {
        SceneObject* o = s.CreateObject<RectTransform>("Canvas");
        Canvas* c = o->AddComponent<Canvas>();
        c->renderMode = mode;
        c->worldCamera = cam;
        c->SetSortingOrder(order);
        return c;
    }

    // A full-screen image of one colour (canvas units are pixels without a scaler).
    Image* FullImage(Scene& s, Canvas* canvas, Color c) {
        auto* rt = static_cast<RectTransform*>(
            s.CreateObject<RectTransform>("Image", canvas->transform())->transform());
        // Without the stretch the image would keep its own size and leave probed pixels uncovered.
        rt->StretchToParent();
        Image* img = rt->gameObject()->AddComponent<Image>();
        img->color = c;
        return img;
    }
};

// Draws two full-screen pictures each GUI pass: the lower depth must end up in front.
class Curtain : public Component {
    DW_COMPONENT(Curtain, Component)
public:
    std::shared_ptr<Texture2D> front = Texture2D::Solid(2, 2, Color(1, 0, 0));
    std::shared_ptr<Texture2D> back = Texture2D::Solid(2, 2, Color(0, 1, 0));
    float alpha = 1.0f;
    void OnGui() override {
        const Rect screen(0, 0, static_cast<float>(engine().screenWidth()),
                          static_cast<float>(engine().screenHeight()) * 0.5f);  // the upper half
        // GUI colour and depth are shared state that applies to the draws after them, so both are
        // set before drawing. The front picture is drawn first on purpose: only sorting by depth,
        // not call order, can put it on top.
        GUI::color() = Color(1, 1, 1, alpha);
        GUI::depth() = -1000;
        GUI::DrawTexture(screen, front);
        GUI::depth() = 0;
        GUI::DrawTexture(screen, back);
    }
};

// Compares red, green and blue only; tests that care about alpha check it separately. The default
// tolerance of 0.06 is about 15 steps of 255.
bool Near(const Color& c, const Color& want, float tol = 0.06f) {
    return std::fabs(c.r - want.r) <= tol && std::fabs(c.g - want.g) <= tol &&
           std::fabs(c.b - want.b) <= tol;
}

}  // namespace

TEST_F(RenderLayers, NearerMeshesHideFartherAndSeeThroughOnesBlend) {
    SKIP_WITHOUT_WINDOW();
    Scene& s = NewScene();
    MakeCamera(s);
    MakeBox(s, Vector3(0, 0, 5), Vector3(4), Color(1, 0, 0));
    MakeBox(s, Vector3(0, 0, 0), Vector3(1), Color(0, 0, 1));
    MeshRenderer* glass = MakeBox(s, Vector3(-1, 0, -2), Vector3(1), Color(1, 1, 1, 0.5f));
    glass->sharedMaterial->blendMode = BlendMode::Transparent;
    StepFrames(1);
    const Frame f = ReadFrame();
    EXPECT_TRUE(Near(f.At(270, 480), Color(0, 0, 1)));
    EXPECT_TRUE(Near(f.At(270, 600), Color(1, 0, 0)));  // the big box around the small one
    // The line of sight through this point passes the small box and meets the big one: at z = -0.5
    // it is at x = -1.19, outside the small box's half width of 0.5, and at z = 3 it is at x =
    // -1.625, inside the big box's 2.
    const Vector3 g = Camera::main()->WorldToScreenPoint(Vector3(-1, 0, -2));
    EXPECT_TRUE(Near(f.At(g.x, g.y), Color(1, 0.5f, 0.5f))) << "half white over red";
}

TEST_F(RenderLayers, LinearFogFadesDistantSurfaces) {
    SKIP_WITHOUT_WINDOW();
    Scene& s = NewScene();
    MakeCamera(s);
    RenderSettings::fog() = true;
    RenderSettings::fogMode() = FogMode::Linear;
    RenderSettings::fogColor() = Color(0, 1, 0);
    // Linear fog leaves (end - d) / (end - start) of the surface colour, clamped to 0..1. At d =
    // 20 that is (30 - 20) / 20 = 0.5, half red and half green; at 9 it clamps to 1 and at 48 to
    // 0.
    RenderSettings::fogStartDistance() = 10.0f;
    RenderSettings::fogEndDistance() = 30.0f;
    MakeBox(s, Vector3(-3, 0, 0), Vector3(2),
            Color(1, 0, 0));  // front face 9 from the camera: no fog
    MakeBox(s, Vector3(3, 0, 11), Vector3(2), Color(1, 0, 0));  // 20 away: half fog
    MakeBox(s, Vector3(0, 8, 40), Vector3(4), Color(1, 0, 0));  // beyond the end: all fog
    StepFrames(1);
    const Frame f = ReadFrame();
    auto at = [&](Vector3 p) {
        const Vector3 sp = Camera::main()->WorldToScreenPoint(p);
        return f.At(sp.x, sp.y);
    };
    EXPECT_TRUE(Near(at(Vector3(-3, 0, -1)), Color(1, 0, 0)));
    EXPECT_TRUE(Near(at(Vector3(3, 0, 10)), Color(0.5f, 0.5f, 0), 0.08f));
    EXPECT_TRUE(Near(at(Vector3(0, 8, 38)), Color(0, 1, 0)));
}

TEST_F(RenderLayers, CanvasesSortAndGroupsFade) {
    SKIP_WITHOUT_WINDOW();
    Scene& s = NewScene();
    MakeCamera(s);
    // Made first but sorted above: red wins over blue.
    FullImage(s, MakeCanvas(s, 5), Color(1, 0, 0));
    FullImage(s, MakeCanvas(s, 0), Color(0, 0, 1));
    // A third canvas on top at half alpha through its group: half white over red.
    Canvas* top = MakeCanvas(s, 9);
    FullImage(s, top, Color::White());
    // The group's alpha fades the image below it although the image's own colour stays opaque: 0.5
    // * white + 0.5 * red = (1, 0.5, 0.5).
    top->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    StepFrames(1);
    EXPECT_TRUE(Near(ReadFrame().At(270, 480), Color(1, 0.5f, 0.5f), 0.03f));
    top->GetComponent<CanvasGroup>()->alpha = 0.0f;
    StepFrames(1);
    EXPECT_TRUE(Near(ReadFrame().At(270, 480), Color(1, 0, 0)));
}

TEST_F(RenderLayers, CameraCanvasesSitBehindNearerMeshes) {
    SKIP_WITHOUT_WINDOW();
    Scene& s = NewScene();
    Camera* cam = MakeCamera(s);
    Canvas* c = MakeCanvas(s, 0, RenderMode::ScreenSpaceCamera, cam);
    // Puts the canvas plane at z = 40, well behind the box, whose front face at z = -1 is 9 from
    // the camera.
    c->planeDistance = 50.0f;
    FullImage(s, c, Color(0, 1, 0));
    MakeBox(s, Vector3(0, 0, 0), Vector3(2), Color(1, 0, 0));
    StepFrames(1);
    const Frame f = ReadFrame();
    EXPECT_TRUE(Near(f.At(270, 480), Color(1, 0, 0)));  // the box is in front of the canvas plane
    EXPECT_TRUE(Near(f.At(30, 30), Color(0, 1, 0)));    // the canvas fills the rest of the view
}

TEST_F(RenderLayers, IconsRenderOneModelOnAClearBackground) {
    SKIP_WITHOUT_WINDOW();
    Scene& s = NewScene();
    Camera* main = MakeCamera(s, Color(0, 0, 1));
    MakeBox(s, Vector3(0, 0, 0), Vector3(1), Color(0, 1, 0));  // in the scene, not in the icon

    SceneObject* model = s.CreateObject("Model");
    model->transform()->SetPosition(Vector3(100, 0, 0));
    auto* mr = model->AddComponent<MeshRenderer>();
    mr->mesh = MeshBuilder().Add(MeshBuilder::Sphere(1.0f)).Build();
    mr->sharedMaterial = std::make_shared<Material>(Color(1, 0, 0));
    mr->sharedMaterial->lit = false;
    model->SetActive(false);  // icon models stay hidden from the game's cameras

    SceneObject* iconCam = s.CreateObject("IconCamera");
    iconCam->transform()->SetPosition(Vector3(100, 0, -4));
    Camera* ic = iconCam->AddComponent<Camera>();
    ic->backgroundColor = Color::Clear();
    // Disabled, the camera takes no part in the window's frame; RenderToTexture is handed it
    // directly, and draws the given model even though that is inactive.
    ic->SetEnabled(false);

    Texture2D icon(64, 48);
    const uint64_t v = icon.version();
    ASSERT_TRUE(engine().renderer().RenderToTexture(engine(), *ic, icon, model));
    EXPECT_GT(icon.version(), v);
    const Color centre = icon.GetPixel(32, 24);
    EXPECT_TRUE(Near(centre, Color(1, 0, 0)));
    EXPECT_GT(centre.a, 0.99f);
    EXPECT_EQ(icon.GetPixel(1, 1).a, 0.0f);
    EXPECT_EQ(icon.GetPixel(62, 46).a, 0.0f);
    // The sphere is round in the icon: as wide as it is high, whatever the texture's shape.
    int wide = 0, high = 0;
    // Counts covered pixels along the middle row and the middle column. A projection that ignored
    // the 64 x 48 shape would stretch the sphere by 64 / 48, about a third, far beyond the two
    // pixels allowed.
    for (int x = 0; x < 64; ++x) wide += icon.GetPixel(x, 24).a > 0.5f ? 1 : 0;
    for (int y = 0; y < 48; ++y) high += icon.GetPixel(32, y).a > 0.5f ? 1 : 0;
    EXPECT_NEAR(wide, high, 2);

    // The game's frame is unchanged by it.
    StepFrames(1);
    EXPECT_TRUE(Near(ReadFrame().At(270, 480), Color(0, 1, 0)));
    EXPECT_TRUE(Near(ReadFrame().At(10, 10), main->backgroundColor));
}

TEST_F(RenderLayers, PointerPositionsScaleToTheScreenFromTheBottom) {
    if (!OpenWindow(270, 480)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    auto* platform = dynamic_cast<SdlPlatform*>(&engine().platform());
    ASSERT_NE(platform, nullptr);
    // Window positions count from the top left and map to pixel centres, with y flipped. If the
    // screen is also 270 x 480, (0, 0) gives (0.5, 479.5) and (269, 479) gives (269.5, 0.5); a
    // screen twice as large doubles the half pixel to 1.
    const Vector2 topLeft = platform->ToScreen(0, 0);
    EXPECT_NEAR(topLeft.x, 0.5f * engine().screenWidth() / 270.0f, 1e-4f);
    EXPECT_NEAR(topLeft.y, engine().screenHeight() - 0.5f * engine().screenHeight() / 480.0f,
                1e-4f);
    const Vector2 bottomRight = platform->ToScreen(269, 479);
    EXPECT_NEAR(bottomRight.x, engine().screenWidth() - 0.5f * engine().screenWidth() / 270.0f,
                1e-4f);
    EXPECT_NEAR(bottomRight.y, 0.5f * engine().screenHeight() / 480.0f, 1e-4f);
}

TEST_F(RenderLayers, WorldSpritesStandInTheSceneAndMirror) {
    SKIP_WITHOUT_WINDOW();
    Scene& s = NewScene();
    MakeCamera(s);
    // Left half red, right half green; 100 pixels at 50 per unit: two units square.
    auto tex = std::make_shared<Texture2D>(100, 100, Color(1, 0, 0));
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) tex->SetPixel(x, y, Color(0, 1, 0));
    SceneObject* o = s.CreateObject("Emoji");
    auto* sr = o->AddComponent<SpriteRenderer>();
    // The default Rect takes in the whole texture. The sprite then spans x from -1 to 1 around its
    // object, so the probes at -0.5 and 0.5 hit the middle of each half and 1.2 misses it.
    sr->sprite = Sprite::Create(tex, Rect(), Vector4(0.0f), 50.0f);
    StepFrames(1);
    Frame f = ReadFrame();
    const Vector3 left = Camera::main()->WorldToScreenPoint(Vector3(-0.5f, 0, 0));
    const Vector3 right = Camera::main()->WorldToScreenPoint(Vector3(0.5f, 0, 0));
    const Vector3 outside = Camera::main()->WorldToScreenPoint(Vector3(1.2f, 0, 0));
    EXPECT_TRUE(Near(f.At(left.x, left.y), Color(1, 0, 0)));
    EXPECT_TRUE(Near(f.At(right.x, right.y), Color(0, 1, 0)));
    EXPECT_TRUE(Near(f.At(outside.x, outside.y), Color::Black()));
    sr->flipX = true;
    StepFrames(1);
    f = ReadFrame();
    EXPECT_TRUE(Near(f.At(left.x, left.y), Color(0, 1, 0)));
    EXPECT_TRUE(Near(f.At(right.x, right.y), Color(1, 0, 0)));
}

TEST_F(RenderLayers, GuiPicturesDrawOverEverythingByDepth) {
    SKIP_WITHOUT_WINDOW();
    Scene& s = NewScene();
    MakeCamera(s);
    FullImage(s, MakeCanvas(s, 100), Color::White());
    Curtain* curtain = s.CreateObject("Fade")->AddComponent<Curtain>();
    StepFrames(1);
    Frame f = ReadFrame();
    EXPECT_TRUE(Near(f.At(270, 900), Color(1, 0, 0)));  // GUI rectangles count from the top
    EXPECT_TRUE(Near(f.At(270, 100), Color::White()));
    curtain->alpha = 0.5f;
    StepFrames(1);
    f = ReadFrame();
    // Green at half over white, then red at half over that.
    const Color c = f.At(270, 900);
    EXPECT_NEAR(c.r, 0.75f, 0.03f);
    EXPECT_NEAR(c.g, 0.5f, 0.03f);
    EXPECT_NEAR(c.b, 0.25f, 0.03f);
    curtain->SetEnabled(false);
    StepFrames(1);
    EXPECT_TRUE(Near(ReadFrame().At(270, 900), Color::White()));  // the queue holds one frame only
}
