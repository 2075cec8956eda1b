/*
 * Builds the button in three layers, picture, caption and price, and hands it back with both
 * labels blank for the caller to fill by label name.
 */
#include "p_menuBar/ZL_RowButton.h"

#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_static/ZL_Static.h"
#include "qp/display/Image.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

std::shared_ptr<qp::ui::Button> ZL_RowButton::make(const std::string& name, const std::string& icon) {
    auto button = std::make_shared<qp::ui::Button>();
    button->setName(name);
    button->setSize(WIDTH, HEIGHT);
    auto picture = std::make_shared<qp::Image>(ZL_World::textureIfPresent(icon));
    picture->setName("icon");
    picture->setTouchable(false);
    // A missing texture counts as 22 high, so y is (42 - 22) / 2 = 10 and the fixed labels stay
    // put.
    const double side = picture->texture() ? picture->height() : 22;
    picture->setPosition(5, std::round((HEIGHT - side) / 2));
    button->addChild(picture);
    auto caption = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldFormat);
    caption->setPosition(31, 8);
    button->addLabel("labelName", caption);
    auto price = std::make_shared<qp::ui::Label>();
    price->setPosition(31, 22);
    button->addLabel("labelPrice", price);
    return button;
}
