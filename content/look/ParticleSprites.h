#pragma once
#include <memory>

class Texture2D;

/// The little pictures particles are drawn with, made in code. Most are white so a particle's
/// colour tints them; the few with colours of their own say so.
class ParticleSprites {
public:
    /// Pixels along each side.
    static constexpr int SIZE = 64;

    /// A soft round glow, bright in the middle.
    static std::shared_ptr<Texture2D> Glow();
    /// A four-pointed twinkle with a glow.
    static std::shared_ptr<Texture2D> Sparkle();
    /// A chubby five-pointed star.
    static std::shared_ptr<Texture2D> Star();
    /// A heart.
    static std::shared_ptr<Texture2D> Heart();
    /// A tear drop, tip up.
    static std::shared_ptr<Texture2D> Drop();
    /// A soft cloud puff.
    static std::shared_ptr<Texture2D> Puff();
    /// A bubble: a thin ring with a shine.
    static std::shared_ptr<Texture2D> Bubble();
    /// The cross-vein mark of anger.
    static std::shared_ptr<Texture2D> Anger();
    /// A question mark.
    static std::shared_ptr<Texture2D> Question();
    /// A music note.
    static std::shared_ptr<Texture2D> Note();
    /// A rounded paper strip of confetti.
    static std::shared_ptr<Texture2D> Confetti();
    /// A gold crown, in its own colours.
    static std::shared_ptr<Texture2D> Crown();
};
