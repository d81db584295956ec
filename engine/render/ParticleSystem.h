#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

/// A float picked at random between two bounds for each particle (equal bounds: a constant).
struct RandomRange {
    float min = 0.0f, max = 0.0f;
    RandomRange() = default;
    RandomRange(float v) : min(v), max(v) {}
    RandomRange(float lo, float hi) : min(lo), max(hi) {}
    /// The value at a fraction between the bounds.
    float At(float t) const { return min + (max - min) * t; }
};

/// A colour picked at random between two colours for each particle.
struct ColorRange {
    Color min = Color::White(), max = Color::White();
    ColorRange() = default;
    ColorRange(Color c) : min(c), max(c) {}
    ColorRange(Color a, Color b) : min(a), max(b) {}
};

/// Many particles at once, at a moment of the emission cycle.
struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int minCount = 10;  // particles, picked between the two counts
    int maxCount = 10;
    int cycles = 1;          // repeats of the burst within one cycle
    float interval = 0.01f;  // seconds between repeats
};

/// A colour at a point of a particle's life (0 = born, 1 = dies).
struct ColorKey {
    float time = 0.0f;
    Color color = Color::White();
};
/// A size multiplier at a point of a particle's life (0 = born, 1 = dies).
struct SizeKey {
    float time = 0.0f;
    float size = 1.0f;
};

/// Where new particles appear and which way they fly. Shapes point along the object's local +y.
enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box, Circle };
/// Whether live particles move with the object (Local) or stay where they were born (World).
enum class ParticleSpace { Local, World };

/// One live particle.
struct Particle {
    Vector3 position{0.0f};  // in the system's simulation space
    Vector3 velocity{0.0f};
    float lifetime = 1.0f;         // seconds it lives in all
    float age = 0.0f;              // seconds lived
    float size = 1.0f;             // start size
    float rotation = 0.0f;         // degrees about the view axis
    float angularVelocity = 0.0f;  // degrees per second
    Color color = Color::White();  // start colour
};

/// Emits, moves and ages particles; the renderer draws them as camera-facing squares.
/// Emission follows a cycle of `duration` seconds (repeating when looping) with a steady rate and
/// bursts; particles get their lifetime, speed, size, rotation and colour at random within their
/// ranges, fall with gravity, and change colour and size over their life.
class ParticleSystem : public Component {
    DW_COMPONENT(ParticleSystem, Component)
public:
    // Main settings.
    /// Seconds of one emission cycle.
    float duration = 5.0f;
    /// Starts the cycle again at its end.
    bool looping = true;
    /// Plays when enabled.
    bool playOnAwake = true;
    /// Seconds from Play to the first emission.
    float startDelay = 0.0f;
    /// Seconds a particle lives.
    RandomRange startLifetime{5.0f};
    /// Speed of a new particle along its shape direction.
    RandomRange startSpeed{5.0f};
    /// Width of a new particle in world units.
    RandomRange startSize{1.0f};
    /// Rotation of a new particle in degrees.
    RandomRange startRotation{0.0f};
    /// Spin of a particle in degrees per second.
    RandomRange angularVelocity{0.0f};
    /// Colour of a new particle.
    ColorRange startColor;
    /// Multiplies world gravity (9.81 down) for the particles.
    float gravityModifier = 0.0f;
    /// Where live particles are kept.
    ParticleSpace simulationSpace = ParticleSpace::Local;
    /// Runs on real time, ignoring the time scale.
    bool useUnscaledTime = false;
    /// Live particles at most; emission pauses at the cap.
    int maxParticles = 1000;

    // Emission.
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    /// Bursts within each cycle.
    std::vector<ParticleBurst> bursts;

    // Shape.
    /// Where particles appear.
    ParticleShape shape = ParticleShape::Cone;
    /// Radius of the sphere, hemisphere, cone base or circle.
    float shapeRadius = 1.0f;
    /// Opening half-angle of the cone in degrees.
    float shapeAngle = 25.0f;
    /// Size of the box shape.
    Vector3 shapeBoxSize{1.0f};

    // Over the lifetime (empty: unchanged).
    /// Colour multiplier keys over the life.
    std::vector<ColorKey> colorOverLifetime;
    /// Size multiplier keys over the life.
    std::vector<SizeKey> sizeOverLifetime;

    // Drawing.
    /// Texture, blending and tint of the squares (none: soft additive dots).
    std::shared_ptr<Material> material;
    /// Seed of this system's own random numbers (0: one picked from the engine's count of systems).
    uint32_t randomSeed = 0;

    /// Starts emitting (resumes when paused; a playing system goes on unchanged).
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless cleared.
    void Stop(bool withChildren = true, bool clear = false);
    /// Freezes the particles and the cycle.
    void Pause(bool withChildren = true);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits a number of particles now.
    void Emit(int count);
    /// Moves the system on by seconds (the engine calls this each frame).
    void Simulate(float dt);

    /// Playing: emitting or finishing a cycle's particles.
    bool isPlaying() const { return m_playing && !m_paused; }
    /// Paused.
    bool isPaused() const { return m_paused; }
    /// Still emitting new particles.
    bool isEmitting() const { return m_playing && m_emitting; }
    /// Not playing and no particle alive.
    bool isStopped() const { return !m_playing && m_particles.empty(); }
    /// Playing or any particle alive (in children too, by default).
    bool IsAlive(bool withChildren = true) const;
    /// Number of live particles.
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// Seconds into the current cycle.
    float time() const;
    /// The live particles.
    const std::vector<Particle>& particles() const { return m_particles; }
    /// A particle's position in world space.
    Vector3 WorldPosition(const Particle& p) const;
    /// A particle's colour now (start colour x colour over life).
    Color CurrentColor(const Particle& p) const;
    /// A particle's width now (start size x size over life).
    float CurrentSize(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    float NextRandom();
    void Spawn();
    void EmitOverWindow(double t0, double t1);
    std::vector<ParticleSystem*> Family(bool withChildren);

    std::vector<Particle> m_particles;
    bool m_playing = false, m_emitting = false, m_paused = false;
    double m_time = 0.0;          // seconds since Play, the delay included
    double m_rateDue = 0.0;       // particles the steady rate owes since Play
    long long m_rateEmitted = 0;  // particles it gave
    uint32_t m_rng = 0;
};
