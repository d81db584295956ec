#pragma once
#include <SDL.h>

#include <string>

// Every SDL function the window, sound and rumble adapters call.
#define DW_SDL_FUNCTIONS(X)               \
    X(SDL_CloseAudioDevice)               \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_CreateWindow)                   \
    X(SDL_DestroyWindow)                  \
    X(SDL_FreeSurface)                    \
    X(SDL_GL_CreateContext)               \
    X(SDL_GL_DeleteContext)               \
    X(SDL_GL_GetCurrentContext)           \
    X(SDL_GL_GetDrawableSize)             \
    X(SDL_GL_MakeCurrent)                 \
    X(SDL_GL_ResetAttributes)             \
    X(SDL_GL_SetAttribute)                \
    X(SDL_GL_SetSwapInterval)             \
    X(SDL_GL_SwapWindow)                  \
    X(SDL_GameControllerClose)            \
    X(SDL_GameControllerHasRumble)        \
    X(SDL_GameControllerOpen)             \
    X(SDL_GameControllerRumble)           \
    X(SDL_GetCurrentVideoDriver)          \
    X(SDL_GetError)                       \
    X(SDL_GetWindowDisplayMode)           \
    X(SDL_GetWindowSize)                  \
    X(SDL_HapticClose)                    \
    X(SDL_HapticOpen)                     \
    X(SDL_HapticRumbleInit)               \
    X(SDL_HapticRumblePlay)               \
    X(SDL_HapticRumbleSupported)          \
    X(SDL_InitSubSystem)                  \
    X(SDL_IsGameController)               \
    X(SDL_NumHaptics)                     \
    X(SDL_NumJoysticks)                   \
    X(SDL_OpenAudioDevice)                \
    X(SDL_PauseAudioDevice)               \
    X(SDL_PollEvent)                      \
    X(SDL_QuitSubSystem)                  \
    X(SDL_SetWindowIcon)

/// SDL2, opened when a window or a sound device is first asked for rather than linked: with
/// its X11, Wayland and sound-server dependencies it would cost every start dozens of shared
/// libraries though a headless run never opens either. Opened once per process and kept; the
/// browser build links it instead (web/WebSdlLibrary.cpp).
struct SdlLibrary {
    /// The functions, or nullptr with the reason in `error` when SDL2 or one of the functions
    /// is missing (said again on every call).
    static const SdlLibrary* Load(std::string& error);
    /// The functions once a Load has succeeded; stops the program, saying so, before that.
    static const SdlLibrary& Get();

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, not a value
#define DW_SDL_POINTER(name) decltype(&::name) name = nullptr;
    DW_SDL_FUNCTIONS(DW_SDL_POINTER)
#undef DW_SDL_POINTER
};

/// Shorthand for the loaded SDL2's functions: Sdl().SDL_PollEvent(&e).
inline const SdlLibrary& Sdl() {
    return SdlLibrary::Get();
}
