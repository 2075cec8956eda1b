#include "ClickerGame.h"

#include <algorithm>
#include <optional>

#include "qp/core/Log.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/overlay/StartupPicture.h"
#include "qp/runtime/Keys.h"
#include "qp/runtime/Runtime.h"

ClickerGame::ClickerGame(qp::Runtime& runtime, const std::string& assetDir) : m_runtime(runtime) {
    showStartupPicture(assetDir + "/startup.png");

    m_runtime.start();
    // A software rasteriser cannot keep up with the full rate; a steady 30
    // looks better than a stuttering 60.
    if (m_runtime.deviceInfo().renderer.find("software") != std::string::npos) m_runtime.setFrameRate(30);

    qp::EventDispatcher& events = m_runtime.events();
    m_listeners.push_back(events.addEventListener(qp::Runtime::KEY_DOWN, [this](qp::Event& e) {
        if (const int* code = e.dataAs<int>()) onKeyDown(*code);
    }));
    m_listeners.push_back(events.addEventListener(qp::Runtime::CLOSE, [this](qp::Event&) { m_runtime.exit(); }));
    m_listeners.push_back(events.addEventListener(qp::Runtime::DEACTIVATE, [this](qp::Event&) { m_runtime.stop(); }));
    m_listeners.push_back(events.addEventListener(qp::Runtime::ACTIVATE, [this](qp::Event&) { m_runtime.start(); }));
}

ClickerGame::~ClickerGame() {
    for (qp::ListenerId id : m_listeners) m_runtime.events().removeEventListener(id);
    if (m_startup) m_startup->removeFromParent();
}

void ClickerGame::showStartupPicture(const std::string& path) {
    std::string error;
    std::optional<qp::Bitmap> pixels = qp::Bitmap::loadPng(path, &error);
    if (!pixels || pixels->empty()) {
        qp::logError("start-up picture " + path + " could not be loaded" + (error.empty() ? "" : ": " + error) +
                     "; starting without it");
        return;
    }
    m_startup = qp::makeStartupImage(m_runtime.backend(), *pixels);
    if (!m_startup) {
        qp::logError("start-up picture " + path + " could not be uploaded; starting without it");
        return;
    }
    m_startup->setName("startup");

    double w = m_runtime.width(), h = m_runtime.height();
    double scale = std::min(w / DESIGN_WIDTH, h / DESIGN_HEIGHT);
    m_startup->setScale(scale);
    m_startup->setPosition((w - pixels->width() * scale) * 0.5, (h - pixels->height() * scale) * 0.35);
    m_runtime.overlay().addChild(m_startup);
}

void ClickerGame::onKeyDown(int code) {
    switch (code) {
        case qp::keys::MENU:
        case qp::keys::SEARCH:
        case qp::keys::HOME:
            // These leave at once and save nothing on the way out.
            m_runtime.stop();
            m_runtime.exit();
            break;
        case qp::keys::BACK:
            // The system's default (leaving the app) is never wanted; game
            // states will get the key once they exist.
            break;
        default: break;
    }
}
