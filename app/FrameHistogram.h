#pragma once
#include <array>
#include <cstdint>

/// Counts of frame costs in fixed buckets, so a soak of any length keeps the same few
/// kilobytes. Costs under 64 µs have a bucket per microsecond; above, each doubling is cut in
/// 32, so a percentile is within 1 µs or 1/32 of its value (whichever is larger), and reads
/// low: the true value lies in [Percentile, Percentile + Resolution).
class FrameHistogram {
public:
    /// Counts one frame's cost in microseconds (negative counts as 0, the largest bucket holds
    /// everything past about 67 s).
    void Add(int64_t micros);
    /// Forgets every frame.
    void Clear();
    /// Frames counted.
    uint64_t count() const { return m_count; }
    /// The cost `share` (0..1) of the frames are at or under, to the resolution above: the low
    /// edge of the bucket that holds the sorted frames' element at floor(count * share) (the
    /// last frame when that is past the end); 0 with no frames.
    int64_t Percentile(double share) const;
    /// The width of the bucket a cost falls in: how far Percentile may read under it.
    static int64_t Resolution(int64_t micros);

private:
    static constexpr int kExactBelow = 64;  // 2^kFirstOctave
    static constexpr int kFirstOctave = 6;
    static constexpr int kSteps = 32;  // buckets per doubling
    static constexpr int kOctaves = 20;
    static constexpr int kBuckets = kExactBelow + kOctaves * kSteps;
    static int Bucket(int64_t micros);
    static int64_t LowEdge(int bucket);

    std::array<uint64_t, kBuckets> m_counts{};
    uint64_t m_count = 0;
};
