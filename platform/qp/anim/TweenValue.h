#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "qp/anim/Animatable.h"

namespace qp {

// Named plain numbers for a tween to drive: a counter that rolls up, a
// volume that fades. Every name is tweenable; one never set reads as 0.
//
//   auto gold = std::make_shared<TweenValue>(TweenValue{{"shown", 0}});
//   juggler.tween(gold, 0.5)->to("shown", 1200).onUpdate([=] { label.setValue(gold->get("shown")); });
class TweenValue : public Tweenable {
public:
    TweenValue() = default;
    TweenValue(std::initializer_list<std::pair<const std::string, double>> values) : m_values(values) {}

    double get(std::string_view name) const {
        auto it = m_values.find(name);
        return it == m_values.end() ? 0.0 : it->second;
    }
    void set(std::string_view name, double value) {
        auto it = m_values.find(name);
        if (it == m_values.end()) m_values.emplace(std::string(name), value);
        else it->second = value;
    }
    bool has(std::string_view name) const { return m_values.find(name) != m_values.end(); }

    bool getTweenProperty(std::string_view name, double& out) const override {
        out = get(name);
        return true;
    }
    bool setTweenProperty(std::string_view name, double value) override {
        set(name, value);
        return true;
    }

private:
    std::map<std::string, double, std::less<>> m_values;
};

}  // namespace qp
