#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qp/display/DisplayObjectContainer.h"

class ZL_GameState;

// Base of every panel, dialog, pop-up, banner and full-screen menu. A bar
// belongs to one game state and is complete when create() returns: it has
// registered itself in the state's menuBars (once, before its own build, so a
// bar made during another bar's build comes after it), added its root
// container to its on-stage parent and run initSprite, initListeners and
// resize. hide() on a hidden bar and a second destroy() are harmless.
class ZL_MenuBar : public std::enable_shared_from_this<ZL_MenuBar> {
public:
    using Parent = std::shared_ptr<qp::DisplayObjectContainer>;

    // Virtual hooks cannot run from a base constructor, so bars are made here.
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto bar = std::make_shared<T>(std::forward<Args>(args)...);
        bar->registerWithState();
        bar->initBeforeLoad();
        return bar;
    }

    ZL_MenuBar(Parent parent, ZL_GameState* gameState);
    virtual ~ZL_MenuBar();
    ZL_MenuBar(const ZL_MenuBar&) = delete;
    ZL_MenuBar& operator=(const ZL_MenuBar&) = delete;

    virtual void initBeforeLoad();
    virtual void init();
    virtual void resize() {}
    virtual void update(int elapsedTime) {}
    virtual void show() {}
    virtual void hide() {}
    virtual void destroy();

    const std::shared_ptr<qp::Sprite>& sprite() const { return m_sprite; }
    ZL_GameState* gameState() const { return m_gameState; }

    // The class's own name, which init() gives the root container, so that a
    // dump of the display tree shows which bars are open. Every bar names
    // itself.
    virtual const char* className() const { return "ZL_MenuBar"; }

protected:
    virtual void initSprite() {}
    virtual void initListeners() {}
    virtual void destroyListeners() {}
    virtual void hideComplete();

    // Listens to `type` on `source` for as long as the bar's listeners live:
    // the handler runs only while the bar itself is alive (a handler may drop
    // the last reference to it), and destroy() removes the listener after
    // destroyListeners(). `source` must be owned by a shared_ptr (display
    // objects and the services' event channels are).
    qp::ListenerId listen(qp::EventDispatcher& source, const std::string& type,
                          std::function<void(qp::Event&)> handler);
    qp::ListenerId listen(qp::EventDispatcher& source, const std::string& type, std::function<void()> handler);
    // Removes one listener listen() added, or all of them.
    void stopListening(qp::ListenerId id);
    void stopListening();

    std::shared_ptr<qp::Sprite> m_sprite;
    Parent m_parent;
    ZL_GameState* m_gameState;

private:
    void registerWithState();
    void buildChain();
    uint64_t m_stageListener = 0;
    struct Listening {
        std::weak_ptr<qp::EventDispatcher> source;
        qp::ListenerId id;
    };
    std::vector<Listening> m_listening;
    size_t m_pruneAt = 16;
    bool m_destroyed = false;
};
