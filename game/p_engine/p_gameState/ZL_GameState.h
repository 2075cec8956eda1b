#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qp/display/DisplayObjectContainer.h"

class ZL_MenuBar;

// Base of every game state. A state is built inside the call that makes it
// current (ZL_GameManager::changeGameStateInstant): init() adds the root
// container to the on-stage parent layer, and reaching the stage runs the
// build chain initSprite, initMenuBars, initListeners, resize,
// initEverythingElse, then ready. Subclasses fill in the hooks only.
class ZL_GameState : public std::enable_shared_from_this<ZL_GameState> {
public:
    explicit ZL_GameState(std::shared_ptr<qp::DisplayObjectContainer> parent);
    virtual ~ZL_GameState();
    ZL_GameState(const ZL_GameState&) = delete;
    ZL_GameState& operator=(const ZL_GameState&) = delete;

    virtual void initBeforeLoad();
    virtual void init();

    virtual void update(int elapsedTime);
    virtual void resize();
    // Hides every bar counted before the pass, shown or not.
    void backButtonPressed();
    // Text-command entry; a state ignores every text it does not know.
    virtual void doSomething(const std::string& str) {}
    virtual void destroy();
    // Whether a save may run while this state is current; the start screen,
    // which shows no run yet, says no.
    virtual bool allowsSaving() const { return true; }

    // The state's bars in construction order; empty (not present) before
    // initMenuBars and again after destroy.
    std::optional<std::vector<std::shared_ptr<ZL_MenuBar>>> menuBars;
    bool ready = false;

    const std::shared_ptr<qp::Sprite>& sprite() const { return m_sprite; }

    // The class's own name, which init() gives the root container, so that a
    // dump of the display tree shows which screens are open. Every state
    // names itself.
    virtual const char* className() const { return "ZL_GameState"; }

protected:
    virtual void initSprite() {}
    virtual void initMenuBars();
    virtual void initListeners() {}
    virtual void destroyListeners() {}
    virtual void initEverythingElse() {}
    void destroyMenuBars();

    std::shared_ptr<qp::Sprite> m_sprite;
    std::shared_ptr<qp::DisplayObjectContainer> m_parent;

private:
    void buildChain();
    uint64_t m_stageListener = 0;
};
