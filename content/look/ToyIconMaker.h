#pragma once
#include <memory>

#include "content/CatalogueBuilder.h"
#include "content/look/ToyModelBuilder.h"

class DPResourcesManager;
class PixelPainter;
class Engine;
class FidgetObj;
class Sprite;
class Texture2D;

/// Makes the toy icons the strip, the shop and the result lists show: each toy's model seen
/// from a little above and to the side, on a clear background with a soft dark rim, rendered at
/// twice the size and halved for smooth edges. Headless runs, whose renderer draws nothing, get
/// a small flat token in the toy's colours instead (cheap: no model is built).
class ToyIconMaker {
public:
    /// The colours a token is painted in, taken from the look.
    struct TokenInk {
        Color body, accent, light, dark;
    };
    /// Paints one kind's token on a unit square (ToyKinds names one per kind).
    using KindToken = void (*)(PixelPainter& p, const TokenInk& ink,
                               const CatalogueBuilder::Shape& shape);

    /// Pixels along each side of an icon.
    static constexpr int ICON_SIZE = 128;
    /// Pixels along each side of a headless token at most (nobody sees those).
    static constexpr int TOKEN_SIZE = 32;

    /// Gives every template of the catalogue (tradeable and special) that has a Look and no icon
    /// yet its icon (`FidgetObj::m_icon`). Returns how many icons were made.
    static int MakeAll(Engine& engine, DPResourcesManager& catalogue, int size = ICON_SIZE);
    /// Installs this engine's FidgetObj::IconMaker, so each template's icon is made the first
    /// time a card shows it rather than all before the first frame.
    static void Install(Engine& engine, int size = ICON_SIZE);
    /// The icon of a template with a Look, or none without one.
    static std::shared_ptr<Sprite> MakeIcon(Engine& engine, const FidgetObj& toy,
                                            int size = ICON_SIZE);
    /// The icon picture of a look: rendered when the renderer draws, drawn in code otherwise.
    static std::shared_ptr<Texture2D> MakeTexture(Engine& engine,
                                                  const CatalogueBuilder::Shape& shape,
                                                  int size = ICON_SIZE);
    /// The model rendered by the engine's renderer, or none when the renderer draws nothing.
    static std::shared_ptr<Texture2D> Render(Engine& engine, const ToyModelBuilder::Meshes& model,
                                             int size);
    /// A flat token of a look drawn in code: its kind's outline in its colours.
    static std::shared_ptr<Texture2D> Token(const CatalogueBuilder::Shape& shape, int size);
};

/// Each kind's headless token, as ToyKinds lists them.
namespace ToyTokens {
void Spinner(PixelPainter& p, const ToyIconMaker::TokenInk& ink,
             const CatalogueBuilder::Shape& shape);
void Cube(PixelPainter& p, const ToyIconMaker::TokenInk& ink, const CatalogueBuilder::Shape& shape);
void Popit(PixelPainter& p, const ToyIconMaker::TokenInk& ink,
           const CatalogueBuilder::Shape& shape);
void Slime(PixelPainter& p, const ToyIconMaker::TokenInk& ink,
           const CatalogueBuilder::Shape& shape);
void Squishy(PixelPainter& p, const ToyIconMaker::TokenInk& ink,
             const CatalogueBuilder::Shape& shape);
void Ball(PixelPainter& p, const ToyIconMaker::TokenInk& ink, const CatalogueBuilder::Shape& shape);
void Loop(PixelPainter& p, const ToyIconMaker::TokenInk& ink, const CatalogueBuilder::Shape& shape);
void Rings(PixelPainter& p, const ToyIconMaker::TokenInk& ink,
           const CatalogueBuilder::Shape& shape);
void Snake(PixelPainter& p, const ToyIconMaker::TokenInk& ink,
           const CatalogueBuilder::Shape& shape);
}  // namespace ToyTokens
