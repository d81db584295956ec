/*
 * Holds at most one rumble device and sends pulses to it. Refresh looks for one at construction
 * and again on request, trying game controllers first and other haptic devices second. Play and
 * available then go by whichever handle is set.
 */
#include "engine/platform/sdl/SdlRumble.h"

#include "engine/platform/sdl/SdlLibrary.h"

#include <algorithm>

struct SdlRumble::Impl {
    bool initialised = false;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;
};

SdlRumble::SdlRumble() : m_impl(std::make_unique<Impl>()) {
    m_impl->initialised = Sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
    Refresh();
}

SdlRumble::~SdlRumble() {
    // Devices are closed while their subsystems still run; the quit comes last.
    if (m_impl->haptic) Sdl().SDL_HapticClose(m_impl->haptic);
    if (m_impl->controller) Sdl().SDL_GameControllerClose(m_impl->controller);
    if (m_impl->initialised) Sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void SdlRumble::Refresh() {
    if (!m_impl->initialised || m_impl->controller || m_impl->haptic) return;
    for (int i = 0; i < Sdl().SDL_NumJoysticks(); ++i) {
        if (!Sdl().SDL_IsGameController(i)) continue;
        SDL_GameController* c = Sdl().SDL_GameControllerOpen(i);
        if (c && Sdl().SDL_GameControllerHasRumble(c)) {
            m_impl->controller = c;
            return;
        }
        if (c) Sdl().SDL_GameControllerClose(c);
    }
    for (int i = 0; i < Sdl().SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = Sdl().SDL_HapticOpen(i);
        if (h && Sdl().SDL_HapticRumbleSupported(h) == SDL_TRUE &&
            Sdl().SDL_HapticRumbleInit(h) == 0) {
            m_impl->haptic = h;
            return;
        }
        if (h) Sdl().SDL_HapticClose(h);
    }
}

void SdlRumble::Play(float strength, float seconds) {
    const float s = std::clamp(strength, 0.0f, 1.0f);
    // 0.25 s gives 250 ms. A zero or negative time becomes 1 ms, so no negative number reaches the
    // unsigned cast.
    const Uint32 ms = static_cast<Uint32>(std::max(1.0f, seconds * 1000.0f));
    if (m_impl->controller) {
        // A strength of 0.5 gives 0.5 * 65535, cut to 32767; the clamp keeps the result within 16
        // bits.
        const Uint16 level = static_cast<Uint16>(s * 0xFFFF);
        Sdl().SDL_GameControllerRumble(m_impl->controller, level, level, ms);
    } else if (m_impl->haptic) {
        Sdl().SDL_HapticRumblePlay(m_impl->haptic, s, ms);
    }
}

bool SdlRumble::available() const {
    return m_impl->controller || m_impl->haptic;
}
