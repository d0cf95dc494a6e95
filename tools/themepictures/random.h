/*
 * Deterministic pseudo-random sources for the painters: Random advances a linear congruential
 * state with every call, so the order of calls decides what it draws, while the noise classes hash
 * a lattice index with their seed and hold no other state. The same seeds therefore always give
 * the same pictures.
 */
#pragma once

#include <cmath>
#include <cstdint>

// A small generator of our own, so that every run draws the same pictures.
class Random
{
public:
    explicit Random(std::uint32_t seed)
        : m_state(seed)
    {}
    double Next() // 0 to 1
    {
        m_state = m_state * 1664525u + 1013904223u;
        // Only the top 24 bits are kept, giving 0 up to, but never reaching, 1. From seed 0 the
        // state becomes 1013904223, and 3960563 / 16777216 ≈ 0.236.
        return (m_state >> 8) / double(1u << 24);
    }
    double Between(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint32_t m_state;
};

// Smooth one-dimensional noise: random values at whole numbers, eased in between. Sums of it at
// growing frequencies give natural ridge lines.
class Noise
{
public:
    explicit Noise(std::uint32_t seed)
        : m_seed(seed)
    {}
    // -1 to 1.
    double At(double x) const
    {
        const double floor = std::floor(x);
        const double t = x - floor;
        // Example: x = 2.25 gives floor 2, t 0.25 and eased 0.15625, so the result lies 15.6% of
        // the way from Value(2) to Value(3).
        const double eased = t * t * (3.0 - 2.0 * t);
        const auto i = static_cast<std::int64_t>(floor);
        return Value(i) + (Value(i + 1) - Value(i)) * eased;
    }
    // Octaves halving in weight and doubling in frequency, scaled back to about -1 to 1.
    double Fractal(double x, int octaves, double roughness = 0.5) const
    {
        double sum = 0.0;
        double weight = 1.0;
        double total = 0.0;
        for (int i = 0; i < octaves; ++i) {
            // The offset i * 17.3 keeps octaves off each other's lattice points. With three
            // octaves at roughness 0.5 the weights are 1, 0.5 and 0.25, and dividing by their
            // total of 1.75 keeps the range. At least one octave is needed.
            sum += weight * At(x * double(1 << i) + i * 17.3);
            total += weight;
            weight *= roughness;
        }
        return sum / total;
    }

private:
    double Value(std::int64_t i) const
    {
        auto h = static_cast<std::uint32_t>(i * 374761393) ^ (m_seed * 668265263u);
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        return (h & 0xFFFFFF) / double(0x7FFFFF) - 1.0;
    }

    std::uint32_t m_seed;
};

// The same in two dimensions, for clouds.
class Noise2D
{
public:
    explicit Noise2D(std::uint32_t seed)
        : m_seed(seed)
    {}
    // 0 to 1.
    double At(double x, double y) const
    {
        const double fx = std::floor(x);
        const double fy = std::floor(y);
        const double tx = Ease(x - fx);
        const double ty = Ease(y - fy);
        const auto ix = static_cast<std::int64_t>(fx);
        const auto iy = static_cast<std::int64_t>(fy);
        // Bilinear blend of the four surrounding lattice values, eased on each axis, so the result
        // stays within 0 to 1.
        const double top = Value(ix, iy) + (Value(ix + 1, iy) - Value(ix, iy)) * tx;
        const double bottom = Value(ix, iy + 1) + (Value(ix + 1, iy + 1) - Value(ix, iy + 1)) * tx;
        return top + (bottom - top) * ty;
    }
    double Fractal(double x, double y, int octaves, double roughness = 0.5) const
    {
        double sum = 0.0;
        double weight = 1.0;
        double total = 0.0;
        for (int i = 0; i < octaves; ++i) {
            const double f = double(1 << i);
            sum += weight * At(x * f + i * 31.7, y * f + i * 11.3);
            total += weight;
            weight *= roughness;
        }
        return sum / total;
    }

private:
    static double Ease(double t) { return t * t * (3.0 - 2.0 * t); }
    double Value(std::int64_t x, std::int64_t y) const
    {
        auto h = static_cast<std::uint32_t>(x * 374761393 + y * 668265263) ^ (m_seed * 2246822519u);
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        return (h & 0xFFFFFF) / double(0xFFFFFF);
    }

    std::uint32_t m_seed;
};
