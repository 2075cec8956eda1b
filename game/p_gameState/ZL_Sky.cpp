/*
 * Draws a sky with drifting clouds and keeps the clouds in a list that update moves, thins out and
 * refills. build has to run before update, because makeCloud adds to the layer stored there.
 */
#include "p_gameState/ZL_Sky.h"

#include "p_engine/p_singleton/ZL_World.h"
#include "p_util/ZL_CustomImage.h"
#include "qp/core/Random.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"

void ZL_Sky::build(std::shared_ptr<qp::Sprite> layer) {
    m_layer = std::move(layer);
    m_sky = std::make_shared<qp::Image>(ZL_World::texture("bg_SkyGradient"));
    m_sky->setName("sky");
    m_sky->setWidth(ZL_World::GAME_WIDTH);
    m_sky->setHeight(256 * ZL_World::S());
    m_layer->addChild(m_sky);
    // Two clouds already on screen.
    for (int i = 0; i < 2; ++i) {
        makeCloud();
        // Replaces the right-edge start that makeCloud has just given.
        m_clouds.back()->setX(qp::Random::next() * m_sky->width());
    }
}

void ZL_Sky::makeCloud() {
    const bool first = qp::Random::next() < 0.5;
    auto cloud = std::make_shared<ZL_CustomImage>(ZL_World::texture(first ? "bg_SkyCloud01" : "bg_SkyCloud02"));
    cloud->setTouchable(false);
    cloud->setScale(ZL_World::S());
    // A quarter of the cloud may stand above the screen's top.
    cloud->setY(qp::Random::next() * 160 - cloud->height() / 4);
    cloud->setX(ZL_World::GAME_WIDTH);
    // Between 3 and 13 units a second, kept on the cloud for update to read.
    cloud->object.set("speed", (qp::Random::next() * 10 + 3) * ZL_World::S());
    m_layer->addChild(cloud);
    m_clouds.push_back(std::move(cloud));
}

void ZL_Sky::update(int elapsedTime) {
    // Runs backwards, so an erase does not make it skip a cloud.
    for (size_t i = m_clouds.size(); i-- > 0;) {
        auto& cloud = m_clouds[i];
        cloud->setX(cloud->x() - *cloud->object.get<double>("speed") * elapsedTime / 1000);
        if (cloud->x() <= -cloud->width() - 10 * ZL_World::S()) {
            cloud->removeFromParent();
            m_clouds.erase(m_clouds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (m_clouds.size() < 2) makeCloud();
}
