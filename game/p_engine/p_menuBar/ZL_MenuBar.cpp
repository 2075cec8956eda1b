/*
 * Builds a bar once its root container reaches the stage and keeps track of the listeners it adds
 * to other objects. Sources are held weakly, so a bar does not keep them alive, and destroy()
 * takes off whatever is still attached. A bar whose state has no list yet is built all the same
 * but gets no passes from that state.
 */
#include "p_engine/p_menuBar/ZL_MenuBar.h"

#include "p_engine/p_gameState/ZL_GameState.h"
#include "qp/events/EventDispatcher.h"

ZL_MenuBar::ZL_MenuBar(Parent parent, ZL_GameState* gameState) : m_parent(std::move(parent)), m_gameState(gameState) {}

ZL_MenuBar::~ZL_MenuBar() = default;

void ZL_MenuBar::registerWithState() {
    if (m_gameState && m_gameState->menuBars) m_gameState->menuBars->push_back(shared_from_this());
}

void ZL_MenuBar::initBeforeLoad() { init(); }

void ZL_MenuBar::init() {
    if (!m_sprite) m_sprite = std::make_shared<qp::Sprite>();
    m_sprite->setName(className());
    m_stageListener = m_sprite->addEventListener(qp::Event::ADDED_TO_STAGE, [this](qp::Event& e) {
        if (e.target() != m_sprite.get()) return;
        buildChain();
    });
    if (m_parent) m_parent->addChild(m_sprite);
}

void ZL_MenuBar::buildChain() {
    m_sprite->removeEventListener(m_stageListener);
    m_stageListener = 0;
    initSprite();
    initListeners();
    resize();
}

void ZL_MenuBar::hideComplete() {
    if (m_sprite) m_sprite->setVisible(false);
}

void ZL_MenuBar::destroy() {
    if (m_destroyed) return;
    // Set before the hooks run, so a destroy() reached again from inside them returns at once.
    m_destroyed = true;
    destroyListeners();
    stopListening();
    if (m_sprite) m_sprite->removeFromParent();
}

qp::ListenerId ZL_MenuBar::listen(qp::EventDispatcher& source, const std::string& type,
                                  std::function<void(qp::Event&)> handler) {
    // Listeners of sources that are gone (rows rebuilt, say) leave the list
    // now and then, each time it has doubled.
    if (m_listening.size() >= m_pruneAt) {
        std::erase_if(m_listening, [](const Listening& l) { return l.source.expired(); });
        // With 10 of 16 entries still alive, the next sweep waits for 36, which keeps the cost per
        // added listener small.
        m_pruneAt = 2 * m_listening.size() + 16;
    }
    // A strong pointer here would let the source keep the bar alive. The weak one is locked for
    // the length of the call, so the bar outlasts its own handler.
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    const qp::ListenerId id = source.addEventListener(type, [self, handler = std::move(handler)](qp::Event& e) {
        if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) handler(e);
    });
    m_listening.push_back({source.weak_from_this(), id});
    return id;
}

qp::ListenerId ZL_MenuBar::listen(qp::EventDispatcher& source, const std::string& type,
                                  std::function<void()> handler) {
    return listen(source, type, [handler = std::move(handler)](qp::Event&) { handler(); });
}

void ZL_MenuBar::stopListening(qp::ListenerId id) {
    for (auto it = m_listening.begin(); it != m_listening.end(); ++it) {
        if (it->id != id) continue;
        if (auto source = it->source.lock()) source->removeEventListener(id);
        m_listening.erase(it);
        return;
    }
}

void ZL_MenuBar::stopListening() {
    // The list is emptied before the first removal, so m_listening holds no half-removed entries
    // while the loop runs.
    for (const Listening& l : std::exchange(m_listening, {}))
        if (auto source = l.source.lock()) source->removeEventListener(l.id);
}
