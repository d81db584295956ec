#include "engine/render/Shader.h"

#include <map>

#include "engine/core/Engine.h"

namespace {
std::map<std::string, Color>& Globals() {
    static std::map<std::string, Color> globals;
    return globals;
}
const bool g_resetRegistered = (Engine::AddStaticReset(&Shader::Reset), true);
}  // namespace

void Shader::SetGlobalColor(const std::string& property, Color c) {
    Globals()[property] = c;
}

Color Shader::GetGlobalColor(const std::string& property) {
    auto it = Globals().find(property);
    return it != Globals().end() ? it->second : Color::White();
}

void Shader::Reset() {
    Globals().clear();
}
