/*
 * Keeps named colours in a map held by the current engine.
 */
#include "engine/render/Shader.h"

#include <map>

#include "engine/core/Engine.h"

namespace {
struct Globals {
    std::map<std::string, Color> colors;
};
std::map<std::string, Color>& Colors() {
    return Engine::Get().Service<Globals>().colors;
}
}  // namespace

void Shader::SetGlobalColor(const std::string& property, Color c) {
    Colors()[property] = c;
}

Color Shader::GetGlobalColor(const std::string& property) {
    // Uses find instead of operator[], so asking for an unset name adds no entry to the map.
    const auto& colors = Colors();
    auto it = colors.find(property);
    return it != colors.end() ? it->second : Color::White();
}
