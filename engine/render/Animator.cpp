/*
 * Each late frame moves the current state's clock by the scaled frame time, lets its clip fill a
 * pose, blends that with the source of a running fade, writes the result to the transforms and
 * then fires the events the clock passed. Play and CrossFade only choose what the next Advance
 * uses; they move no transform themselves. States are held by index, -1 meaning none, and AddState
 * never removes or reorders them, so a held index stays valid. Rest poses, recorded when a path is
 * first resolved, fill in for channels one side of a blend leaves unset.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace {
// Keeps durations above zero, since normalizedTime(), Sample and FireEvents divide by them.
constexpr float kMinDuration = 1e-4f;
}

// ---- Pose ------------------------------------------------------------------------------------

void Animator::Pose::SetEulerAngles(const std::string& path, const Vector3& degrees) {
    Channel(path).SetRotation(Transform::FromEuler(degrees));
}

float Animator::Pose::GetFloat(const std::string& name) const {
    return m_animator ? m_animator->GetFloat(name) : 0.0f;
}

// The reference holds only until the next call, as growing the vector may move the channels.
Animator::Pose::Chan& Animator::Pose::Channel(const std::string& path) {
    for (size_t i = 0; i < m_count; ++i)
        if (m_channels[i].path == path) return m_channels[i];
    // Reuse a slot from an earlier sample: its string keeps its buffer, so posing every frame
    // doesn't allocate.
    if (m_count == m_channels.size()) m_channels.emplace_back();
    Chan& c = m_channels[m_count++];
    c.path = path;
    // A reused slot still carries its old flags; left set, they would apply values this clip never
    // posed.
    c.hasPosition = c.hasRotation = c.hasScale = false;
    return c;
}

const Animator::Pose::Chan* Animator::Pose::Find(const std::string& path) const {
    for (size_t i = 0; i < m_count; ++i)
        if (m_channels[i].path == path) return &m_channels[i];
    return nullptr;
}

// ---- states ----------------------------------------------------------------------------------

int Animator::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::AddState(const std::string& name, Clip clip) {
    clip.duration = std::max(clip.duration, kMinDuration);
    if (int i = IndexOf(name); i >= 0) {
        // Only the clip is swapped: the state's events, the playback time and a running fade carry
        // on.
        m_states[i].clip = std::move(clip);
        return;
    }
    m_states.push_back({name, std::move(clip), {}});
    if (m_current < 0) {
        m_current = 0;
        m_time = 0.0f;
        m_justStarted = true;
    }
}

void Animator::AddEvent(const std::string& state, float normalizedTime, std::function<void()> fn) {
    const int i = IndexOf(state);
    if (i < 0) {
        Debug::LogWarning("Animator: no state \"" + state + "\" for an event");
        return;
    }
    m_states[i].events.emplace_back(std::clamp(normalizedTime, 0.0f, 1.0f), std::move(fn));
}

bool Animator::HasState(const std::string& name) const {
    return IndexOf(name) >= 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const int i = IndexOf(state);
    if (i < 0) {
        Debug::LogWarning("Animator: no state \"" + state + "\"");
        return;
    }
    m_current = i;
    // Not limited to one pass: 1.25 of a 2 s clip starts at 2.5 s.
    m_time = normalizedTime * m_states[i].clip.duration;
    m_justStarted = true;
    m_fading = false;
    m_previous = -1;
    m_sourceFrozen = false;
}

void Animator::CrossFade(const std::string& state, float seconds) {
    const int i = IndexOf(state);
    if (i < 0) {
        Debug::LogWarning("Animator: no state \"" + state + "\"");
        return;
    }
    // With no source or no time to blend, the switch is immediate. This also keeps m_fadeDuration
    // above zero for the division in Advance.
    if (seconds <= 0.0f || m_current < 0) {
        Play(state);
        return;
    }
    if (m_fading) {
        // Cut a fade short: blend on from what the model shows now, so nothing jumps.
        m_frozenPose.Clear();
        for (const Pose* p : {&m_fromPose, &m_toPose, &m_frozenPose})
            for (size_t k = 0; k < p->m_count; ++k) {
                const std::string& path = p->m_channels[k].path;
                Target* t = Resolve(path);
                if (!t || m_frozenPose.Find(path)) continue;
                Pose::Chan& c = m_frozenPose.Channel(path);
                c.SetPosition(t->transform->localPosition());
                c.SetRotation(t->transform->localRotation());
                c.SetScale(t->transform->localScale());
            }
        m_sourceFrozen = true;
    } else {
        // The state being left keeps moving from its present time during the fade, but its events
        // no longer fire, as Advance passes only the current state to FireEvents.
        m_previous = m_current;
        m_previousTime = m_time;
        m_sourceFrozen = false;
    }
    m_current = i;
    m_time = 0.0f;
    m_justStarted = true;
    m_fading = true;
    m_fadeElapsed = 0.0f;
    m_fadeDuration = seconds;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it != m_floats.end() ? it->second : 0.0f;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return m_current >= 0 ? m_states[m_current].name : none;
}

float Animator::normalizedTime() const {
    return m_current >= 0 ? m_time / m_states[m_current].clip.duration : 0.0f;
}

// ---- playback --------------------------------------------------------------------------------

void Animator::OnLateFrame() {
    Advance(engine().clock().deltaTime());
}

void Animator::Sample(int state, float time, Pose& out) const {
    // Cleared before the early returns, so a state without a sample function gives an empty pose,
    // not the last one.
    out.Clear();
    out.m_animator = this;
    if (state < 0) return;
    const Clip& clip = m_states[state].clip;
    if (!clip.sample) return;
    // At 5 s, a looping 2 s clip is sampled at 1 s and one that doesn't loop at 2 s. Negative
    // times become 0, since fmod would keep their sign.
    const float t = clip.loop ? std::fmod(std::max(time, 0.0f), clip.duration)
                              : std::clamp(time, 0.0f, clip.duration);
    clip.sample(t, out);
}

void Animator::Advance(float dt) {
    if (m_current < 0) return;
    dt *= speed;
    const int state = m_current;
    const float before = m_time;
    // Never wrapped at the end of a pass, so FireEvents sees a span that crosses a loop's end as
    // one rising range.
    m_time += dt;
    Sample(m_current, m_time, m_toPose);
    float weight = 1.0f;
    if (m_fading) {
        // The fade follows speed too: at speed 2, a 0.5 s fade takes 0.25 s of frame time.
        m_fadeElapsed += dt;
        weight = std::clamp(m_fadeElapsed / m_fadeDuration, 0.0f, 1.0f);
        if (!m_sourceFrozen) {
            m_previousTime += dt;
            Sample(m_previous, m_previousTime, m_fromPose);
        }
        Apply(m_sourceFrozen ? m_frozenPose : m_fromPose, m_toPose, weight);
        // Ends only after the blend at full weight was applied. That last blend puts channels only
        // the source posed exactly at rest; later frames no longer touch them.
        if (weight >= 1.0f) {
            m_fading = false;
            m_previous = -1;
            m_sourceFrozen = false;
        }
    } else {
        m_fromPose.Clear();
        Apply(m_fromPose, m_toPose, 1.0f);
    }
    // Runs last, so callbacks find the model already posed and can switch states without
    // disturbing this advance.
    FireEvents(state, before, m_time);
}

Animator::Target* Animator::Resolve(const std::string& path) {
    auto it = m_targets.find(path);
    if (it != m_targets.end() && it->second.transform) return &it->second;
    Transform* t = path.empty() ? transform() : transform()->Find(path);
    // A failed search is not cached, so a child added later is picked up.
    if (!t) return nullptr;
    // The first time a transform is animated, its pose is what unposed channels return to.
    Target& target = m_targets[path];
    target.transform = t;
    target.restPosition = t->localPosition();
    target.restRotation = t->localRotation();
    target.restScale = t->localScale();
    return &target;
}

void Animator::Apply(const Pose& from, const Pose& to, float w) {
    auto blend = [&](const Pose::Chan* f, const Pose::Chan* g, const std::string& path) {
        Target* target = Resolve(path);
        if (!target) return;
        Transform& t = *target->transform;
        // A property neither side poses is not written at all, so a value set elsewhere stays. If
        // only the source poses it, it heads for rest: from x 4 to rest x 0 at weight 0.25 gives
        // 3.
        if ((f && f->hasPosition) || (g && g->hasPosition)) {
            const Vector3 a = f && f->hasPosition ? f->position : target->restPosition;
            const Vector3 b = g && g->hasPosition ? g->position : target->restPosition;
            t.SetLocalPosition(glm::mix(a, b, w));
        }
        if ((f && f->hasRotation) || (g && g->hasRotation)) {
            const Quaternion a = f && f->hasRotation ? f->rotation : target->restRotation;
            const Quaternion b = g && g->hasRotation ? g->rotation : target->restRotation;
            t.SetLocalRotation(w >= 1.0f ? b : glm::slerp(a, b, w));
        }
        if ((f && f->hasScale) || (g && g->hasScale)) {
            const Vector3 a = f && f->hasScale ? f->scale : target->restScale;
            const Vector3 b = g && g->hasScale ? g->scale : target->restScale;
            t.SetLocalScale(glm::mix(a, b, w));
        }
    };
    for (size_t i = 0; i < to.m_count; ++i)
        blend(from.Find(to.m_channels[i].path), &to.m_channels[i], to.m_channels[i].path);
    // Paths in both poses were blended above; repeating them here without their new channel would
    // pull them to rest.
    for (size_t i = 0; i < from.m_count; ++i)
        if (!to.Find(from.m_channels[i].path))
            blend(&from.m_channels[i], nullptr, from.m_channels[i].path);
}

void Animator::FireEvents(int state, float before, float after) {
    const State& s = m_states[state];
    const bool fromStart = m_justStarted;
    m_justStarted = false;
    // Nothing fires while time stands still or runs backwards.
    if (s.events.empty() || after <= before) return;
    const float d = s.clip.duration;
    const float b = before / d, a = after / d;
    // A moment counts in (b, a], or [b, a] on the first advance of a state so one at its very
    // start fires too.
    auto inside = [&](float x) { return (fromStart ? x >= b : x > b) && x <= a; };
    // Gather first: a callback may play another state or add events.
    std::vector<std::function<void()>> due;
    // For a looping event at 0.25 and a span from 0.9 to 2.5, k starts at 0, where 0.25 is
    // rejected, then 1.25 and 2.25 fire.
    for (const auto& [at, fn] : s.events) {
        if (!s.clip.loop) {
            if (inside(at)) due.push_back(fn);
            continue;
        }
        // Every pass k whose moment k + at falls in the span; a long frame may pass several.
        for (int k = std::max(0, static_cast<int>(std::floor(b - at))); k + at <= a && k < 100000;
             ++k)
            if (inside(k + at)) due.push_back(fn);
    }
    // These are copies, so a callback that makes the states or events grow can't invalidate the
    // function being run.
    for (auto& fn : due)
        if (fn) fn();
}
