#pragma once
#include <string>

#include "engine/core/Color.h"

/// Values every material sees. "_AmbientColor" multiplies the ambient light of lit surfaces.
class Shader {
public:
    /// Sets a colour every material sees.
    static void SetGlobalColor(const std::string& property, Color c);
    /// A colour every material sees; white when unset.
    static Color GetGlobalColor(const std::string& property);
    /// Forgets every global value.
    static void Reset();
};
