/*
 * Runs a review flow as a dialog drawn inside the game. A client made here answers a request
 * within the call and passes a launch on to the LocalReview it refers to, which keeps the caller's
 * callback until a button is tapped or another launch takes over. The dialog is built on the first
 * launch, then only hidden and shown. Its buttons all lead to the same Close, so nothing records
 * which one was tapped.
 */
#include "sdk/review/LocalReview.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "sdk/overlay/LocalOverlay.h"

namespace {
const Color kDim(0.0f, 0.0f, 0.0f, 0.6f);
const Color kPanel(0.97f, 0.96f, 0.93f, 1.0f);
const Color kInk(0.16f, 0.15f, 0.22f, 1.0f);
const Color kGold(1.0f, 0.78f, 0.15f, 1.0f);
const Color kGrey(0.55f, 0.57f, 0.62f, 1.0f);

// A five-pointed star: the pixels inside the ten-cornered outline (even-odd rule).
std::shared_ptr<Sprite> StarSprite() {
    const int n = 96;
    auto tex = std::make_shared<Texture2D>(n, n, Color(1.0f, 1.0f, 1.0f, 0.0f));
    tex->name = "ReviewStar";
    Vector2 corners[10];
    for (int k = 0; k < 10; ++k) {
        // Corners are 36 degrees apart and alternate between an outer radius of 0.48 and an inner
        // one of 0.19, in units of the texture's width. Corner 0 falls at (0.5, 0.98), so the star
        // stays just inside the texture.
        const float a = 3.14159265f * (0.5f + 0.2f * k);  // from the top point, anticlockwise
        const float r = k % 2 == 0 ? 0.48f : 0.19f;
        corners[k] = Vector2(0.5f + r * std::cos(a), 0.5f + r * std::sin(a));
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Vector2 p((x + 0.5f) / n, (y + 0.5f) / n);
            bool inside = false;
            for (int k = 0, l = 9; k < 10; l = k++) {
                const Vector2 a = corners[k], b = corners[l];
                // The first test takes an edge only when its ends lie on different sides of the
                // pixel's row, which also keeps the divisor below from being zero.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            if (inside) tex->SetPixel(x, y, Color::White());
        }
    return Sprite::Create(tex);
}
}  // namespace

class LocalReview::Client final : public ReviewClient {
public:
    explicit Client(LocalReview& owner) : m_owner(owner) {}
    void RequestReviewFlow(std::function<void(const ReviewFlowResult&)> done) override {
        if (done) done(ReviewFlowResult{"", 1});
    }
    void LaunchReviewFlow(const ReviewFlowResult&, std::function<void()> done) override {
        m_owner.Launch(std::move(done));
    }

private:
    // A plain reference, so the LocalReview must outlive the clients it hands out.
    LocalReview& m_owner;
};

LocalReview::~LocalReview() {
    if (m_dialog) Engine::Get().Destroy(m_dialog->gameObject());
}

std::unique_ptr<ReviewClient> LocalReview::CreateClient() {
    return std::make_unique<Client>(*this);
}

bool LocalReview::IsShowing() const {
    return m_dialog && m_dialog->gameObject()->activeSelf();
}

void LocalReview::Launch(std::function<void()> done) {
    if (IsShowing()) Close();  // a second flow replaces the first, which ends
    m_done = std::move(done);
    if (!m_dialog) {
        Canvas* canvas = LocalOverlay::MakeCanvas(Engine::Get(), "LocalReviewDialog");
        m_dialog = canvas;
        Transform* root = canvas->transform();
        LocalOverlay::AddBox(root, "Dim", Vector2(0.0f), Vector2(1.0f), kDim);
        Image* panel =
            LocalOverlay::AddBox(root, "Panel", Vector2(0.1f, 0.36f), Vector2(0.9f, 0.64f), kPanel);
        Transform* p = panel->transform();
        LocalOverlay::AddText(p, "Title", "Enjoying Dealwick 3D?", Vector2(0.05f, 0.72f),
                              Vector2(0.95f, 0.94f), 60.0f, kInk);
        LocalOverlay::AddText(p, "Prompt", "Tap a star to rate it on the store.",
                              Vector2(0.05f, 0.58f), Vector2(0.95f, 0.72f), 40.0f, kInk);
        const std::shared_ptr<Sprite> star = StarSprite();
        for (int i = 0; i < 5; ++i) {
            // Each star is 0.15 wide with a gap of 0.02: the first spans 0.08 to 0.23 of the
            // panel, the fifth 0.76 to 0.91.
            const float x0 = 0.08f + 0.17f * i;
            Button* b =
                LocalOverlay::AddButton(p, "Star" + std::to_string(i + 1), "", Vector2(x0, 0.30f),
                                        Vector2(x0 + 0.15f, 0.56f), kGold, [this] { Close(); });
            b->GetComponent<Image>()->sprite = star;
        }
        LocalOverlay::AddButton(p, "NotNowButton", "Not now", Vector2(0.3f, 0.06f),
                                Vector2(0.7f, 0.24f), kGrey, [this] { Close(); });
    }
    m_dialog->gameObject()->SetActive(true);
}

void LocalReview::Close() {
    if (m_dialog) m_dialog->gameObject()->SetActive(false);
    // The callback leaves the member before it runs, so one that launches a new flow can store its
    // own callback without this call wiping it afterwards.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done) done();
}
