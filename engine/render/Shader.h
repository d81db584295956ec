#pragma once
#include <string>

#include "engine/core/Color.h"

/// Values every material of the current engine sees. "_AmbientColor" multiplies the ambient
/// light of lit surfaces. Every engine starts with none set.
class Shader {
public:
    /// Sets a colour every material sees.
    static void SetGlobalColor(const std::string& property, Color c);
    /// A colour every material sees; white when unset.
    static Color GetGlobalColor(const std::string& property);
};
