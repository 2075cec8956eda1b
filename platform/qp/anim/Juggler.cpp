#include "qp/anim/Juggler.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <utility>

#include "qp/anim/DelayedCall.h"
#include "qp/anim/Finite.h"
#include "qp/anim/Tween.h"

namespace qp {

// Marks a walk over m_items: entries are only nulled while one runs, and
// the list is compacted when the last walk ends, so indices stay valid
// whatever the objects' callbacks do to the juggler.
class Juggler::Walk {
public:
    explicit Walk(Juggler& j) : m_juggler(j) { ++m_juggler.m_walks; }
    ~Walk() {
        if (--m_juggler.m_walks == 0) m_juggler.compact();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    Juggler& m_juggler;
};

Juggler::~Juggler() {
    for (Entry& e : m_items)
        if (e.tween && e.tween->m_juggler == this) e.tween->m_juggler = nullptr;
    // Destroyed outside the members, in case a destructor calls back in.
    auto items = std::move(m_items);
    auto dropped = std::move(m_dropped);
    m_items.clear();
    m_dropped.clear();
}

void Juggler::add(std::shared_ptr<IAnimatable> object, const void* owner) {
    if (!object || object.get() == this || indexOf(object.get()) != m_items.size()) return;
    Entry e{std::move(object), owner, nullptr, nullptr};
    classify(e);
    if (e.tween) {
        if (e.tween->m_juggler) e.tween->m_juggler->remove(e.tween);
        e.tween->m_juggler = this;
    }
    m_items.push_back(std::move(e));
}

void Juggler::classify(Entry& e) {
    // What an object is follows from its type alone. A tween or a delayed
    // call as made here, or the last type that proved to be neither (a
    // movie clip, mostly), is known by its type's identity; anything else,
    // subclasses included, is asked in full.
    IAnimatable* object = e.object.get();
    const std::type_info* type = &typeid(*object);
    if (type == &typeid(Tween)) {
        e.tween = static_cast<Tween*>(object);
        e.finite = e.tween;
    } else if (type == &typeid(DelayedCall)) {
        e.finite = static_cast<DelayedCall*>(object);
    } else if (type != m_plainType) {
        e.tween = dynamic_cast<Tween*>(object);
        e.finite = dynamic_cast<const Finite*>(object);
        if (!e.tween && !e.finite) m_plainType = type;
    }
}

void Juggler::remove(const IAnimatable* object) {
    Walk walk(*this);
    std::size_t i = indexOf(object);
    if (i != m_items.size()) detach(i);
}

bool Juggler::contains(const IAnimatable* object) const {
    std::size_t i = indexOf(object);
    return i != m_items.size() && isLive(m_items[i]);
}

void Juggler::purge() {
    Walk walk(*this);
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].object) detach(i);
}

void Juggler::removeTweens(const Tweenable* target) {
    if (!target) return;
    Walk walk(*this);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Tween* t = m_items[i].tween;
        if (t && t->m_targetKey == target) {
            t->kill();
            detach(i);
        }
    }
}

bool Juggler::containsTweens(const Tweenable* target) const {
    if (!target) return false;
    return std::any_of(m_items.begin(), m_items.end(), [&](const Entry& e) {
        return e.tween && e.tween->m_targetKey == target && isLive(e);
    });
}

void Juggler::removeByOwner(const void* owner) {
    if (!owner) return;
    Walk walk(*this);
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].object && m_items[i].owner == owner) detach(i);
}

std::size_t Juggler::numObjects() const {
    return static_cast<std::size_t>(
        std::count_if(m_items.begin(), m_items.end(), [&](const Entry& e) { return isLive(e); }));
}

std::shared_ptr<Tween> Juggler::tween(std::shared_ptr<Tweenable> target, double seconds, Transition transition,
                                      const void* owner) {
    auto t = std::make_shared<Tween>(std::move(target), seconds, transition);
    add(t, owner);
    return t;
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> call, double seconds, const void* owner) {
    auto c = std::make_shared<DelayedCall>(std::move(call), seconds);
    add(c, owner);
    return c;
}

void Juggler::advanceTime(double seconds) {
    if (seconds > 0) m_elapsed += seconds;
    Walk walk(*this);
    m_compactAfterStep = true;
    // Objects added from here on sit beyond `count` and wait for the next step.
    const std::size_t count = m_items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // No copy of the pointer is needed: an object removed during its own
        // step waits in m_dropped until the walk is over.
        if (IAnimatable* object = m_items[i].object.get()) object->advanceTime(seconds);
        const Entry& e = m_items[i];
        if (e.object && e.finite && e.finite->hasEnded()) detach(i);
    }
}

void Juggler::takeOverProperties(Tween& newer) {
    Walk walk(*this);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Tween* older = m_items[i].tween;
        if (!older || older == &newer || older->m_targetKey != newer.m_targetKey ||
            !older->m_started || older->hasEnded())
            continue;
        bool tookAny = false;
        for (const auto& p : newer.m_properties) tookAny |= older->releaseProperty(p.name);
        if (tookAny && older->m_properties.empty()) {
            older->end(Tween::State::Killed);
            detach(i);
        }
    }
}

std::size_t Juggler::indexOf(const IAnimatable* object) const {
    if (!object) return m_items.size();
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const Entry& e) { return e.object.get() == object; });
    return static_cast<std::size_t>(it - m_items.begin());
}

bool Juggler::isLive(const Entry& e) const { return e.object && !(e.finite && e.finite->hasEnded()); }

void Juggler::detach(std::size_t index) {
    Entry& e = m_items[index];
    if (e.tween && e.tween->m_juggler == this) e.tween->m_juggler = nullptr;
    m_dropped.push_back(std::move(e.object));
    m_firstDetached = std::min(m_firstDetached, index);
    ++m_emptied;
    e.object = nullptr;
    e.tween = nullptr;
    e.finite = nullptr;
}

void Juggler::compact() {
    // The emptied entries go at the end of a step, or once they are many;
    // a removal between steps leaves its entry empty (every walk skips
    // those), so that the objects after it need not move each time. Nothing
    // before the first emptied entry moves.
    const bool now = m_compactAfterStep || m_emptied >= 16 || m_emptied * 4 >= m_items.size();
    m_compactAfterStep = false;
    if (now && m_firstDetached < m_items.size()) {
        const auto from = m_items.begin() + static_cast<std::ptrdiff_t>(m_firstDetached);
        m_items.erase(std::remove_if(from, m_items.end(), [](const Entry& e) { return !e.object; }), m_items.end());
        m_firstDetached = SIZE_MAX;
        m_emptied = 0;
    }
    // Destroyed last: a destructor that calls back in finds a tidy list.
    auto dropped = std::move(m_dropped);
    m_dropped.clear();
}

Juggler& defaultJuggler() {
    static Juggler juggler;
    return juggler;
}

}  // namespace qp
