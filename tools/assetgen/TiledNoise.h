#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "assetgen/Rng.h"

namespace assetgen {

// Smooth value noise that repeats every `period` cells in both directions,
// so a tile built from it wraps without a seam.
class TiledNoise {
public:
    TiledNoise(int period, uint64_t seed) : m_period(period), m_values(size_t(period) * size_t(period)) {
        Rng rng(seed);
        for (double& v : m_values) v = rng.next();
    }
    double at(double u, double v) const {
        const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
        const double fx = smooth(u - x0), fy = smooth(v - y0);
        const double a = cell(x0, y0), b = cell(x0 + 1, y0), c = cell(x0, y0 + 1), d = cell(x0 + 1, y0 + 1);
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double cell(int x, int y) const {
        x = ((x % m_period) + m_period) % m_period;
        y = ((y % m_period) + m_period) % m_period;
        return m_values[size_t(y) * size_t(m_period) + size_t(x)];
    }
    int m_period;
    std::vector<double> m_values;
};

}  // namespace assetgen
