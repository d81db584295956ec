#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ZevTextPopup;

/// A fixed set of reusable floating texts.
class ZevTextPopupHandler : public Component {
    DW_COMPONENT(ZevTextPopupHandler, Component)
public:
    /// The current engine's registered handler.
    static Ref<ZevTextPopupHandler>& I();
    /// The reusable texts.
    std::vector<Ref<ZevTextPopup>> m_texts;

    /// Floats a text up from a world position; answers the text used.
    ZevTextPopup* ShowText(const Vector3& pos, const std::string& text, const Color& c,
                           float speed);
    /// The first free text; when every text is busy, the first one (it starts over).
    ZevTextPopup* GetText();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
