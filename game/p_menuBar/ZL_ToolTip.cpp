#include "p_menuBar/ZL_ToolTip.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_static/ZL_Static.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/TextField.h"

namespace {

// bg05_Box2 is 32 x 32 with an 8-pixel rim; only the rim keeps its size.
const qp::Rect BOX_GRID{8, 8, 16, 16};

}  // namespace

ZL_ToolTip::ZL_ToolTip() {
    init();
    hide();
}

ZL_ToolTip::~ZL_ToolTip() {
    // The layer may keep the sprite after this tooltip is gone.
    if (m_stageListener) sprite->removeEventListener(m_stageListener);
}

void ZL_ToolTip::init() {
    sprite->setTouchable(false);
    // Registered before the sprite joins its layer: reaching the stage
    // happens inside addChild when the layer is already on it.
    m_stageListener = sprite->addEventListener(qp::Event::ADDED_TO_STAGE, [this](qp::Event& e) {
        if (e.target() != sprite.get()) return;
        sprite->removeEventListener(m_stageListener);
        m_stageListener = 0;
        makeContent();
    });
    ZL_Static::layerWarning->addChild(sprite);
}

void ZL_ToolTip::makeContent() {
    if (image) return;
    qp::TexturePtr box = ZL_World::texture("bg05_Box2");
    image = std::make_shared<qp::NineSliceImage>(box, BOX_GRID);
    image->setAlpha(BOX_ALPHA);
    sprite->addChildAt(image, 0);
    labelDesc = std::make_shared<qp::TextField>("", ZL_Static::bitmapFontWhiteCenterDesc);
    sprite->addChild(labelDesc);
}

void ZL_ToolTip::show(const std::string& desc, double posX, double posY, int alignment) {
    place(desc, posX, posY, alignment, true);
}

void ZL_ToolTip::showInGameMenuTip(const std::string& desc, double posX, double posY, int alignment) {
    place(desc, posX, posY, alignment, false);
}

void ZL_ToolTip::hide() { sprite->setVisible(false); }

void ZL_ToolTip::place(const std::string& desc, double posX, double posY, int alignment, bool descriptionForm) {
    // Shown before the warning layer reached the stage: built now instead.
    makeContent();

    // The label is as wide as its text, up to the limit, past which it wraps.
    labelDesc->setWrapWidth(0);
    labelDesc->setText(desc);
    if (labelDesc->textWidth() > LABEL_MAX_WIDTH) labelDesc->setWrapWidth(LABEL_MAX_WIDTH);
    const double labelWidth = labelDesc->width(), labelHeight = labelDesc->height();

    const double boxWidth = descriptionForm ? DESC_WIDTH : MENU_WIDTH;
    const double boxHeight = descriptionForm ? DESC_HEIGHT : std::max(MENU_HEIGHT, labelHeight);
    image->setSize(boxWidth, boxHeight);

    // Whole design units keep the pixel text on the pixel grid.
    const double labelX = std::round((boxWidth - labelWidth) / 2);
    const double labelY = std::round((boxHeight - labelHeight) / 2) - (descriptionForm ? DESC_RAISE : 0);
    labelDesc->setPosition(labelX, labelY);

    const double scale = ZL_World::SCALE_ROUNDED > 0 ? ZL_World::SCALE_ROUNDED : 1;
    sprite->setScale(scale);
    // What is drawn: the box and a label that may stick out of it (a long
    // description, a wrapped line wider than the button form).
    const double width = (std::max(boxWidth, labelX + labelWidth) - std::min(0.0, labelX)) * scale;
    const double height = (std::max(boxHeight, labelY + labelHeight) - std::min(0.0, labelY)) * scale;

    double x = alignment == 1 ? posX - width : posX;
    double y = posY;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x > ZL_World::GAME_WIDTH - width) x = ZL_World::GAME_WIDTH - width;
    if (y > ZL_World::GAME_HEIGHT - height) y = ZL_World::GAME_HEIGHT - height;
    sprite->setPosition(x, y);
    sprite->setVisible(true);
}
