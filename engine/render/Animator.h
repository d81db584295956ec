#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

/// Plays named animation states over the transforms below its object. A clip is written in
/// code: a function of time that poses child transforms found by path ("Arm/Hand"; "" is the
/// animator's own object). CrossFade blends the pose of the state being left into the new one
/// (positions and scales lerped, rotations slerped); channels a clip doesn't pose keep the
/// transform's pose from when the animator first touched it. The first state added plays
/// from the start. Poses are applied once per frame, after every OnFrame.
class Animator : public Component {
    DW_COMPONENT(Animator, Component)
public:
    /// Local poses for some child transforms, filled by a clip for one moment.
    class Pose {
    public:
        /// Sets a transform's local position.
        void SetPosition(const std::string& path, const Vector3& p) {
            Channel(path).SetPosition(p);
        }
        /// Sets a transform's local rotation.
        void SetRotation(const std::string& path, const Quaternion& q) {
            Channel(path).SetRotation(q);
        }
        /// Sets a transform's local rotation from Euler angles in degrees.
        void SetEulerAngles(const std::string& path, const Vector3& degrees);
        /// Sets a transform's local scale.
        void SetScale(const std::string& path, const Vector3& s) { Channel(path).SetScale(s); }
        /// A parameter of the animator playing the clip (0 when unset).
        float GetFloat(const std::string& name) const;

    private:
        friend class Animator;
        struct Chan {
            std::string path;
            bool hasPosition = false, hasRotation = false, hasScale = false;
            Vector3 position{0.0f};
            Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
            Vector3 scale{1.0f};
            void SetPosition(const Vector3& p) {
                hasPosition = true;
                position = p;
            }
            void SetRotation(const Quaternion& q) {
                hasRotation = true;
                rotation = q;
            }
            void SetScale(const Vector3& s) {
                hasScale = true;
                scale = s;
            }
        };
        Chan& Channel(const std::string& path);
        const Chan* Find(const std::string& path) const;
        void Clear() { m_count = 0; }

        std::vector<Chan> m_channels;  // the first m_count are in use; the rest keep their buffers
        size_t m_count = 0;
        const Animator* m_animator = nullptr;
    };

    /// One animation: how long it lasts, whether it loops, and the pose at each moment.
    struct Clip {
        /// Seconds of one pass (at least a tiny positive value).
        float duration = 1.0f;
        /// Whether it starts over after each pass; otherwise it holds its last pose.
        bool loop = true;
        /// Poses the model at t seconds into the current pass.
        std::function<void(float t, Pose& pose)> sample;
    };

    /// Adds (or replaces) a named state playing a clip.
    void AddState(const std::string& name, Clip clip);
    /// Calls fn each time the state's playback passes a normalized time (0..1 of one pass;
    /// every pass of a looping clip). Used for "the toy is released now" moments.
    void AddEvent(const std::string& state, float normalizedTime, std::function<void()> fn);
    /// Whether a state of that name exists.
    bool HasState(const std::string& name) const;

    /// Jumps to a state now, starting at a normalized time (a running fade is dropped).
    void Play(const std::string& state, float normalizedTime = 0.0f);
    /// Starts a state from its beginning and blends into it over seconds.
    void CrossFade(const std::string& state, float seconds);

    /// Sets a float parameter.
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    /// A float parameter (0 when never set).
    float GetFloat(const std::string& name) const;

    /// Playback speed factor (1: real speed; 0 stands still).
    float speed = 1.0f;

    /// Name of the state playing (the target of a running fade); "" before any.
    const std::string& currentStateName() const;
    /// Whether the current state is the named one.
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    /// Time in the current state as passes: 0.5 halfway through the first, 1.25 a quarter into
    /// the second; a clip that doesn't loop keeps counting past 1 while holding its last pose.
    float normalizedTime() const;
    /// Whether a cross-fade is running.
    bool IsInTransition() const { return m_fading; }

    /// Advances by dt seconds and poses the model now (the frame pass calls it with the frame
    /// time; tests and tools may call it directly).
    void Advance(float dt);
    /// Applies the animation after every OnFrame of the frame.
    void OnLateFrame() override;

private:
    struct State {
        std::string name;
        Clip clip;
        std::vector<std::pair<float, std::function<void()>>> events;
    };
    struct Target {
        Ref<Transform> transform;
        Vector3 restPosition{0.0f};
        Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 restScale{1.0f};
    };

    int IndexOf(const std::string& name) const;
    void Sample(int state, float time, Pose& out) const;
    Target* Resolve(const std::string& path);
    void Apply(const Pose& from, const Pose& to, float weight);
    void FireEvents(int state, float before, float after);

    std::vector<State> m_states;
    std::unordered_map<std::string, float> m_floats;
    std::unordered_map<std::string, Target> m_targets;
    int m_current = -1;
    float m_time = 0.0f;  // seconds in the current state
    // The fade's source: a state that keeps playing, or a frozen pose when a fade was cut short.
    int m_previous = -1;
    float m_previousTime = 0.0f;
    bool m_fading = false;
    float m_fadeElapsed = 0.0f, m_fadeDuration = 0.0f;
    Pose m_fromPose, m_toPose, m_frozenPose;
    bool m_sourceFrozen = false;
    bool m_justStarted = false;  // no advance yet since the state began
};
