/*
 * Builds the SDL window first, then the OpenGL renderer on that window's context, then the
 * optional sound output, and hands them to the engine at the end. Window and renderer are both
 * required, so a failure in either returns before any backend on the engine is replaced.
 * Screenshots take the other direction: the renderer's pixels are read back, encoded as PNG and
 * written out, which is also what the platform's F12 key calls.
 */
#include "engine/platform/WindowBackend.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlAudioOutput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRumble.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/gl/GlRenderer.h"

bool InstallWindowBackends(Engine& engine, const WindowConfig& config) {
    std::string error;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(engine, config, error);
    if (!platform) {
        engine.log().Write(LogLevel::Error, "window: " + error);
        return false;
    }
    std::unique_ptr<GlRenderer> renderer =
        GlRenderer::Create(platform->gles(), platform->context(), error);
    // Returning here destroys the local platform, which clears the vibration hook and drops its
    // hold on the window.
    if (!renderer) {
        engine.log().Write(LogLevel::Error,
                           "window: the OpenGL renderer could not start: " + error);
        return false;
    }
    if (config.audio) {
        std::unique_ptr<SdlAudioOutput> audio = SdlAudioOutput::Create(error);
        if (audio) {
            // Keep a pause that was asked for before the device opened.
            audio->SetPaused(engine.audio().IsPaused());
            engine.SetAudio(std::move(audio));
        } else {
            engine.log().Write(LogLevel::Warning, "audio: no sound device could be opened (" +
                                                      error + "); the game runs silent");
        }
    }
    engine.SetRenderer(std::move(renderer));
    engine.SetPlatform(std::move(platform));
    return true;
}

bool WriteScreenshotPng(Engine& engine, const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Fails before `path` is touched, so an existing file of that name stays as it was.
    if (!engine.renderer().ReadPixels(w, h, rgba)) {
        engine.log().Write(LogLevel::Warning, "screenshot: no frame has been drawn");
        return false;
    }
    if (!ImageConversion::WriteFile(path, ImageConversion::EncodePng(w, h, 4, rgba))) {
        engine.log().Write(LogLevel::Error, "screenshot: cannot write " + path);
        return false;
    }
    return true;
}
