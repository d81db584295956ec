#pragma once
#include <memory>
#include <string>

#include "game/base/Singleton.h"

class AsyncOperation;
class Texture2D;

/// A full-screen black overlay drawn over everything else, which fades in and out and can
/// switch scenes behind full black: the next scene loads while the overlay is clear (or once it
/// is black), and activates only under full black. After a switch it stays black until someone
/// fades it back (BeginFade(-1, ...)) or resets it.
class FadeOutScreen : public Singleton<FadeOutScreen> {
    DW_COMPONENT(FadeOutScreen, Singleton<FadeOutScreen>)
public:
    /// The picture's resource path.
    static constexpr const char* TEXTURE_PATH = "Textures/black_bg";

    std::shared_ptr<Texture2D> m_fadeOutTexture;
    /// Opacity per second at speed factor 1.
    float m_fFadeSpeed = 2.0f;
    float m_fSpeedFactor = 1.0f;
    /// GUI depth: in front of other immediate-mode drawing.
    int m_fDrawDept = -1000;
    float m_fAlpha = 1.0f;
    /// -1 towards transparent, 1 towards black.
    int m_nFadeDir = -1;
    std::string m_sceneToLoad;

    /// Loads a scene now with activation held, and activates it once faded to black; answers
    /// the fade's duration at speed 1 (0 for an empty name, which only drops a pending load).
    float LoadScene(const std::string& sScene, float speed);
    /// Fades to black first, then loads the scene and activates it.
    void LoadSceneAsync(const std::string& sScene, float speed);
    /// Starts a fade (-1 clear, 1 black); answers its duration in seconds.
    float BeginFade(int direction, float fSpeedFactor);
    void Reset(float fAlpla) { m_fAlpha = fAlpla; }
    bool IsDir(int nDir) const { return nDir == m_nFadeDir; }
    /// For -1: clear; otherwise: black.
    bool IsFinished(int nDir) const;

    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;

private:
    std::shared_ptr<AsyncOperation> m_async;
};
