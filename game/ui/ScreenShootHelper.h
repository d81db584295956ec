#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SceneObject;
class Camera;

/// Placeholder for avatar captures on the templates: it remembers the object it was asked to
/// take and keeps a path, but renders nothing, so screens that call it keep working.
class ScreenShootHelper : public Component {
    DW_COMPONENT(ScreenShootHelper, Component)
public:
    int m_texSize = 512;
    Ref<SceneObject> _obj;
    std::string m_path;

    /// Remembers the object to capture later.
    void Take(SceneObject* obj);
    void Test() {}
    void GenAvatarFromRT(Camera* /*cam*/, int /*width*/, int /*height*/) {}
    const std::string& GetPath() const { return m_path; }
};
