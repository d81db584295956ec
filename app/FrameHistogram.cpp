/*
 * Sorts frame costs into fixed buckets and reads percentiles back by walking the counts from the
 * cheapest bucket up. LowEdge undoes Bucket down to a bucket's start, so a change to either layout
 * must be made in both and in Resolution.
 */
#include "app/FrameHistogram.h"

#include <algorithm>
#include <bit>

int FrameHistogram::Bucket(int64_t micros) {
    if (micros < kExactBelow) return static_cast<int>(std::max<int64_t>(0, micros));
    const auto v = static_cast<uint64_t>(micros);
    const int octave = static_cast<int>(std::bit_width(v)) - 1;  // v in [2^octave, 2^octave+1)
    if (octave >= kFirstOctave + kOctaves) return kBuckets - 1;
    // The five bits under the leading one pick the step: 1000 has octave 9, step (1000 >> 4) & 31
    // = 30 and bucket 64 + 3 * 32 + 30 = 190, whose low edge is 512 + 30 * 16 = 992.
    const int step = static_cast<int>((v >> (octave - 5)) & (kSteps - 1));
    return kExactBelow + (octave - kFirstOctave) * kSteps + step;
}

int64_t FrameHistogram::LowEdge(int bucket) {
    if (bucket < kExactBelow) return bucket;
    const int octave = kFirstOctave + (bucket - kExactBelow) / kSteps;
    const int step = (bucket - kExactBelow) % kSteps;
    return (int64_t{1} << octave) + (int64_t{step} << (octave - 5));
}

int64_t FrameHistogram::Resolution(int64_t micros) {
    if (micros < kExactBelow) return 1;
    const int octave = static_cast<int>(std::bit_width(static_cast<uint64_t>(micros))) - 1;
    return int64_t{1} << (std::min(octave, kFirstOctave + kOctaves - 1) - 5);
}

void FrameHistogram::Add(int64_t micros) {
    ++m_counts[static_cast<size_t>(Bucket(micros))];
    ++m_count;
}

void FrameHistogram::Clear() {
    m_counts.fill(0);
    m_count = 0;
}

int64_t FrameHistogram::Percentile(double share) const {
    if (m_count == 0) return 0;
    const double clamped = std::clamp(share, 0.0, 1.0);
    const uint64_t at =
        std::min(m_count - 1, static_cast<uint64_t>(static_cast<double>(m_count) * clamped));
    uint64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += m_counts[static_cast<size_t>(b)];
        // Strictly greater, as the index counts from 0: with 10 frames and share 0.5 it is 5, the
        // sixth smallest.
        if (seen > at) return LowEdge(b);
    }
    return LowEdge(kBuckets - 1);
}
