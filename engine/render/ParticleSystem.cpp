/*
 * Runs particle effects on the CPU. OnLateFrame passes the frame's time to Simulate, which moves
 * and removes existing particles, then advances the emission clock and lets EmitOverWindow turn
 * the elapsed interval into Spawn calls. Play, Stop, Pause and Clear only change flags, counters
 * and the particle list that Simulate works from. Playing outlasts emitting: it ends when the last
 * particle is gone. Colour and size over life are not stored but worked out from a particle's age
 * when asked for.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace {
// Systems take their own random numbers so effects never shift the game's random sequence;
// the automatic seeds restart with every engine, so runs repeat exactly.
struct AutoSeed {
    // Raised before use, so the first automatic seed is built from 1 rather than 0.
    uint32_t count = 0;
};

// Linear interpolation between keys, which must be sorted by ascending time; outside their range
// the nearest end value holds. Keys 1 at time 0 and 3 at time 0.5 give 2 at 0.25. Two keys at the
// same time make a step.
template <class Key, class V, class Get>
V Sample(const std::vector<Key>& keys, float t, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    return get(keys.back());
}
}  // namespace

float ParticleSystem::NextRandom() {
    // Zero means not yet seeded. Xorshift would stay at zero for ever, so a zero seed is replaced
    // by 1, and a nonzero state never returns to zero. Play does not reseed, so a replay continues
    // the stream.
    if (m_rng == 0) {
        const uint32_t seed =
            randomSeed ? randomSeed : ++engine().Service<AutoSeed>().count * 2654435761u;
        m_rng = seed ? seed : 1u;
    }
    // xorshift32: small, fast, and its own stream.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The upper 24 bits fit a float exactly, giving values from 0 up to but not including 1.
    return static_cast<float>(m_rng >> 8) / static_cast<float>(1u << 24);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // Checked first so that resuming keeps the cycle position and the counters.
        if (ps->m_paused) {
            ps->m_paused = false;
            continue;
        }
        // A stopped system whose particles are still dying passes this test and starts a new cycle
        // beside them.
        if (ps->m_playing && ps->m_emitting) continue;
        ps->m_playing = true;
        ps->m_emitting = true;
        ps->m_time = 0.0;
        // The two rate counters must be reset together; a leftover emitted count would hold back
        // new particles until the debt caught up.
        ps->m_rateDue = 0.0;
        ps->m_rateEmitted = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->m_emitting = false;
        // A system left paused would never age its remaining particles, so it could not finish.
        ps->m_paused = false;
        if (clear) ps->m_particles.clear();
        if (ps->m_particles.empty()) ps->m_playing = false;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    // An idle system is not marked, since the next Play would then only lift the pause instead of
    // starting it.
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->m_playing || !ps->m_particles.empty()) ps->m_paused = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->m_particles.clear();
        if (!ps->m_emitting) ps->m_playing = false;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (m_playing || !m_particles.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && (ps->m_playing || !ps->m_particles.empty())) return true;
    return false;
}

float ParticleSystem::time() const {
    // The clock includes the delay, during which the result is 0. With delay 1, duration 5 and
    // clock 7.5 a looping system reports 1.5, a non-looping one 5.
    const double t = std::max(0.0, m_time - startDelay);
    if (looping && duration > 0) return static_cast<float>(std::fmod(t, duration));
    return static_cast<float>(std::min<double>(t, duration));
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // Particles refused at the cap are lost, not postponed, because the callers count them as
    // emitted.
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    Vector3 pos(0.0f), dir(0, 1, 0);
    auto randomUnit = [&] {
        // Uniform direction: height uniform in [-1, 1], angle uniform around.
        const float z = NextRandom() * 2.0f - 1.0f, a = NextRandom() * Mathf::PI * 2.0f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vector3(r * std::cos(a), z, r * std::sin(a));
    };
    switch (shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            dir = randomUnit();
            if (shape == ParticleShape::Hemisphere) dir.y = std::fabs(dir.y);
            // The cube root spreads points evenly through the volume; a plain random radius would
            // crowd them at the centre.
            pos = dir * shapeRadius * std::cbrt(NextRandom());
            break;
        }
        case ParticleShape::Cone:
        case ParticleShape::Circle: {
            // The square root does the same for a disc's area: a quarter of the points fall within
            // half the radius. The cone reuses f for its tilt, so an angle of 25 degrees gives
            // 12.5 halfway out.
            const float a = NextRandom() * Mathf::PI * 2.0f, f = std::sqrt(NextRandom());
            const Vector3 radial(std::cos(a), 0.0f, std::sin(a));
            pos = radial * shapeRadius * f;
            if (shape == ParticleShape::Circle) {
                dir = radial;
            } else {
                // Particles further out lean further out, up to the cone's angle at the rim.
                const float tilt = shapeAngle * Mathf::Deg2Rad * f;
                dir = Vector3(0, std::cos(tilt), 0) + radial * std::sin(tilt);
            }
            break;
        }
        case ParticleShape::Box:
            pos = (Vector3(NextRandom(), NextRandom(), NextRandom()) - 0.5f) * shapeBoxSize;
            break;
    }
    Particle p;
    if (simulationSpace == ParticleSpace::World) {
        p.position = transform()->TransformPoint(pos);
        dir = transform()->TransformDirection(dir);
    } else {
        p.position = pos;
    }
    p.velocity = dir * startSpeed.At(NextRandom());
    // The lower bound keeps the age fraction from dividing by zero.
    p.lifetime = std::max(1e-3f, startLifetime.At(NextRandom()));
    p.size = startSize.At(NextRandom());
    p.rotation = startRotation.At(NextRandom());
    p.angularVelocity = angularVelocity.At(NextRandom());
    p.color = Color::Lerp(startColor.min, startColor.max, NextRandom());
    m_particles.push_back(p);
}

void ParticleSystem::EmitOverWindow(double t0, double t1) {
    // [t0, t1) is the emission time (after the delay) this step covers.
    const double cycle = duration > 0 ? duration : 1e9;
    // Negative times belong to the start delay and emit nothing.
    const double start = std::max(0.0, t0);
    const double end = looping ? t1 : std::min(t1, cycle);
    if (end <= start) return;
    // The rate owes whole particles over the steps; a small slack absorbs rounding of the times.
    m_rateDue += static_cast<double>(std::max(0.0f, rateOverTime)) * (end - start);
    // Fractions carry over between steps: 10 per second at 0.016 s owes 0.96 after six steps and
    // 1.12 after seven, when the first particle appears. Changing the rate affects only time still
    // to come.
    const long long due = static_cast<long long>(std::floor(m_rateDue + 1e-6));
    if (due > m_rateEmitted) {
        Emit(static_cast<int>(due - m_rateEmitted));
        m_rateEmitted = due;
    }
    for (const ParticleBurst& b : bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            const double at = b.time + c * static_cast<double>(b.interval);
            // Repeats that would fall past the cycle's end are skipped.
            if (at >= cycle) continue;
            // A looping system repeats the burst every cycle: walk its times inside the window.
            const int lastLoop = looping ? static_cast<int>(std::ceil(end / cycle)) : 0;
            // For a burst at 1 in a cycle of 5 and the window 10.9 to 11.1, k runs from 1 to 3,
            // giving times 6, 11 and 16; only 11 lies inside.
            for (int k = looping ? std::max(0, static_cast<int>(std::floor((start - at) / cycle)))
                                 : 0;
                 k <= lastLoop; ++k) {
                const double when = at + k * cycle;
                // The end is excluded because the next step's window starts there, so a burst on
                // the boundary fires once.
                if (when < start || when >= end) continue;
                // A maximum below the minimum counts as the minimum. The + 1 below makes the upper
                // count reachable: 10 to 12 yields 10, 11 or 12.
                const int hi = std::max(b.maxCount, b.minCount);
                Emit(std::min(hi,
                              b.minCount + static_cast<int>(NextRandom() * (hi - b.minCount + 1))));
            }
        }
}

void ParticleSystem::Simulate(float dt) {
    if (m_paused || dt <= 0) return;
    // Age and move what lives; drop what died.
    const Vector3 worldGravity(0.0f, -9.81f * gravityModifier, 0.0f);
    // Local particles need gravity in the object's axes, or it would tilt with the object.
    const Vector3 g = simulationSpace == ParticleSpace::World
                          ? worldGravity
                          : transform()->InverseTransformDirection(worldGravity);
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity is updated before position, so the move already includes this step's gravity.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_playing && m_emitting) {
        // Emission follows the movement above, so new particles start at age 0 and first move in
        // the next step.
        const double before = m_time - startDelay;
        m_time += dt;
        const double after = m_time - startDelay;
        EmitOverWindow(before, after);
        // Tested after emitting, so the last partial window of the cycle still gives its
        // particles.
        if (!looping && after >= duration) m_emitting = false;
    }
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::OnEnable() {
    // Children are left to their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Clearing as well means that enabling again starts without old particles.
    Stop(false, true);
}

void ParticleSystem::OnLateFrame() {
    const Clock& clock = engine().clock();
    Simulate(useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position
                                                   : transform()->TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    // Channels are blended as a Vector4, which has the arithmetic Sample needs. With no keys the
    // factor is 1; a start alpha of 0.8 under a key value of 0.5 shows as 0.4.
    const Vector4 k = Sample(colorOverLifetime, t, Vector4(1.0f), [](const ColorKey& key) {
        return Vector4(key.color.r, key.color.g, key.color.b, key.color.a);
    });
    return Color(p.color.r * k.x, p.color.g * k.y, p.color.b * k.z, p.color.a * k.w);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    return p.size * Sample(sizeOverLifetime, t, 1.0f, [](const SizeKey& k) { return k.size; });
}
