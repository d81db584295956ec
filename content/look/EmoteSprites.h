#pragma once
#include <memory>
#include <string>

class ParticleSystem;
class SceneObject;
class Texture2D;

/// The opponent's eleven emotes: an emoji face drawn in code for each, and the particle set that
/// shows it: the face popping up over the trader, and small bits around it (tears, hearts,
/// sparks...). The face textures are made once per instance and shared by every effect built
/// from it; the in-game scene keeps one instance per engine, so rebuilding it paints nothing.
class EmoteSprites {
public:
    /// The emotes, in the order the emote handler lists them.
    enum class Emote {
        Angry,
        Cool,
        Cry,
        Happy,
        Kiss,
        LaughCry,
        Like,
        Nervous,
        QuietEasy,
        TearyEyes,
        Thinking,
        Count
    };
    /// Pixels along each side of a face.
    static constexpr int FACE_SIZE = 128;
    /// Seconds one emote shows: long enough to be caught while the eye is on the toys.
    static constexpr float DURATION = 2.4f;

    /// The emote's name as its effect object is named ("Angry", ..., "Thinking").
    static const char* Name(Emote emote);
    /// The emote of that name, or Count for none.
    static Emote FromName(const std::string& name);
    /// Draws a face.
    static std::shared_ptr<Texture2D> DrawFace(Emote emote, int size = FACE_SIZE);

    /// The face of an emote, drawn on first use and kept.
    std::shared_ptr<Texture2D> Face(Emote emote);
    /// Sets a particle system up to show the face: one picture that pops up, swells, floats a
    /// little and fades.
    void ConfigureFace(ParticleSystem& ps, Emote emote);
    /// Sets a particle system up to throw the emote's small bits.
    void ConfigureBits(ParticleSystem& ps, Emote emote);
    /// Adds the face and the bits as children "Face" and "Bits" of an effect object (its
    /// combined effect plays them together).
    void AddTo(SceneObject& effect, Emote emote);

private:
    std::shared_ptr<Texture2D> m_faces[static_cast<int>(Emote::Count)];
    std::shared_ptr<Texture2D> m_bits[static_cast<int>(Emote::Count)];
};
