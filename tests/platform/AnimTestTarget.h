#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "qp/anim/Animatable.h"

namespace qp::test {

// A display-like tween target with a fixed set of properties. Like a display
// object it refuses names it does not have, and it counts writes so a test
// can tell whether a tween touched it at all.
class AnimTestTarget : public Tweenable {
public:
    double get(std::string_view name) const { return m_values.find(name)->second; }
    void set(std::string_view name, double v) { m_values.find(name)->second = v; }
    int writes() const { return m_writes; }

    bool getTweenProperty(std::string_view name, double& out) const override {
        auto it = m_values.find(name);
        if (it == m_values.end()) return false;
        out = it->second;
        return true;
    }
    bool setTweenProperty(std::string_view name, double value) override {
        auto it = m_values.find(name);
        if (it == m_values.end()) return false;
        it->second = value;
        ++m_writes;
        return true;
    }

private:
    std::map<std::string, double, std::less<>> m_values{
        {"x", 0}, {"y", 0}, {"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}};
    int m_writes = 0;
};

}  // namespace qp::test
