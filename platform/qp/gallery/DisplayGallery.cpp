/*
 * Builds a demonstration tree of panels, frame animations, tinted images, labels, a tween and
 * rotated quads, all under one root Sprite. The font is registered first, then small helpers
 * create each piece, place it and hang it on its parent; a missing picture yields null from its
 * helper and the rest still gets built. Moving parts go to defaultJuggler() with the root's
 * address as owner, and two stage listeners on the root use that address to withdraw them and to
 * bring the clips back.
 */
#include "qp/gallery/DisplayGallery.h"

#include <string>
#include <vector>

#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Log.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/TextField.h"
#include "qp/text/BitmapFont.h"
#include "qp/text/TextFormat.h"

namespace qp {

namespace {

constexpr double FRAME_WIDTH = 320;
constexpr double TWEEN_SECONDS = 2.0;
const char* const FONT = "PixelFont";

// Returns at once when the font is registered, so a second gallery reuses it. A failure is only
// logged, and the gallery is built regardless.
void ensureFont(AssetManager& assets) {
    if (BitmapFont::get(FONT)) return;
    const pugi::xml_document* fnt = assets.getXml(FONT);
    TexturePtr tex = assets.hasTexture(FONT) ? assets.getTexture(FONT) : nullptr;
    if (!fnt || !tex) {
        logError("gallery: no PixelFont to register; labels stay empty");
        return;
    }
    std::string err;
    if (auto font = BitmapFont::load(*fnt, tex, &err)) BitmapFont::registerFont(FONT, font);
    else
        logError("gallery: PixelFont: " + err);
}

// Position and name are set before addChild, so the object is complete in both when it joins the
// parent. The returned pointer lets callers go on to set scale, tint or alpha.
template <class T>
std::shared_ptr<T> place(DisplayObjectContainer& parent, std::shared_ptr<T> obj, double x, double y,
                         const std::string& name) {
    obj->setPosition(x, y);
    obj->setName(name);
    parent.addChild(obj);
    return obj;
}

// Centred text needs a wrap width to be centred in: the title passes FRAME_WIDTH at x 0 and so
// sits in the middle of the 320-unit frame.
std::shared_ptr<TextField> label(DisplayObjectContainer& parent, const std::string& text, double x, double y,
                                 double size = 12, uint32_t color = 0xFFFFFF,
                                 TextFormat::Align align = TextFormat::Align::Left, double wrap = 0) {
    TextFormat fmt;
    fmt.font = FONT;
    fmt.size = size;
    fmt.color = color;
    fmt.align = align;
    auto t = std::make_shared<TextField>(text, fmt);
    t->setWrapWidth(wrap);
    return place(parent, t, x, y, "label:" + text);
}

std::shared_ptr<Image> image(AssetManager& assets, DisplayObjectContainer& parent, const std::string& texture,
                             double x, double y, double scale = 1) {
    // A missing picture gives null and adds nothing to the parent, so callers that go on to use
    // the result must check it.
    if (!assets.hasTexture(texture)) {
        assets.getTexture(texture);  // names the missing picture in the log
        return nullptr;
    }
    auto img = place(parent, std::make_shared<Image>(assets.getTexture(texture)), x, y, texture);
    img->setScale(scale);
    return img;
}

std::shared_ptr<NineSliceImage> box(AssetManager& assets, DisplayObjectContainer& parent,
                                    const std::string& texture, double border, double x, double y, double w,
                                    double h, const std::string& name) {
    if (!assets.hasTexture(texture)) {
        assets.getTexture(texture);
        return nullptr;
    }
    TexturePtr t = assets.getTexture(texture);
    // The grid is the stretchable middle, in texture pixels: a 48 x 48 picture with border 12
    // gives {12, 12, 24, 24}. The border has to be less than half of each side for a middle to
    // remain.
    Rect grid{border, border, t->width() - 2 * border, t->height() - 2 * border};
    auto n = place(parent, std::make_shared<NineSliceImage>(t, grid), x, y, name);
    n->setSize(w, h);
    return n;
}

}  // namespace

std::shared_ptr<Sprite> buildDisplayGallery(AssetManager& assets, double scale) {
    ensureFont(assets);
    auto root = std::make_shared<Sprite>();
    root->setName("displayGallery");
    // Zero, negative and NaN scales all fail the comparison and fall back to 1.
    root->setScale(scale > 0 ? scale : 1);
    // Weak, because the list is copied into a listener that the root holds; the listener must not
    // keep the clips alive by itself.
    std::vector<std::weak_ptr<MovieClip>> clips;

    label(*root, "DISPLAY GALLERY", 0, 10, 24, 0xFFD040, TextFormat::Align::Center, FRAME_WIDTH);

    // A panel drawn from one 48 x 48 picture; its 12-pixel border keeps its size.
    auto panelArea = place(*root, std::make_shared<Sprite>(), 10, 44, "panelArea");
    box(assets, *panelArea, "bg06_Box", 12, 0, 0, 300, 168, "panel");
    label(*panelArea, "nine-slice panel", 18, 16, 12, 0xF8E6BC);

    // A frame animation, tinted and seen through a window that cuts it.
    auto window = place(*panelArea, std::make_shared<Sprite>(), 22, 40, "clipWindow");
    // The miner, 80 x 80 at (24, 4), spans x 24 to 104 and y 4 to 84, so the 96 x 72 window hides
    // 8 units on the right and 12 at the bottom.
    window->setClipRect(Rect{0, 0, 96, 72});
    image(assets, *window, "bg_DirtBand", 0, 0, 1.5);
    auto miner = assets.getTextures("demo_Miner");
    if (!miner.empty()) {
        auto clip = place(*window, std::make_shared<MovieClip>(miner, 8), 24, 4, "minerClip");
        clip->setScale(2.5);  // 80 x 80: the window cuts off its right side and its feet
        clip->setColor(0xFFC890);
        defaultJuggler().add(clip, root.get());
        clips.push_back(clip);
    }
    label(*panelArea, "clip + tint", 22, 118, 12, 0xF8E6BC);

    // The same effect frames at falling alphas.
    auto sparkle = assets.getTextures("SparklingEffect");
    if (!sparkle.empty()) {
        const double alphas[] = {1, 0.5, 0.25};
        for (int i = 0; i < 3; ++i) {
            // The three copies stand at x 140, 188 and 236 and share the same frames; only their
            // alpha differs.
            auto s = place(*panelArea, std::make_shared<MovieClip>(sparkle, 12), 140 + i * 48, 48,
                           "sparkle" + std::to_string(i));
            s->setScale(1.25);
            s->setAlpha(alphas[i]);
            defaultJuggler().add(s, root.get());
            clips.push_back(s);
        }
    }
    image(assets, *panelArea, "icon_AttribGold", 148, 100, 2);
    if (auto gem = image(assets, *panelArea, "icon_AttribDiamond", 196, 100, 2)) gem->setAlpha(0.5);
    if (auto gem = image(assets, *panelArea, "icon_AttribDiamond", 244, 100, 2)) gem->setColor(0xFF6060);
    label(*panelArea, "alpha 1 / 0.5 / 0.25, tint", 140, 140, 12, 0xF8E6BC);

    // A rail with a coin that a linear two-second tween moves from end to
    // end, so at one second it stands exactly half-way.
    auto railArea = place(*root, std::make_shared<Sprite>(), 10, 232, "railArea");
    box(assets, *railArea, "bg05_Box2", 8, 0, 0, 300, 44, "rail");
    // The coin's 32-unit width and an 8-unit margin are taken off the 300-unit rail: it runs from
    // 8 to 260 and passes 134 after one second.
    const double start = 8, end = 300 - 8 - 32;
    std::shared_ptr<DisplayObject> mover = image(assets, *railArea, "icon_AttribGold", start, 6, 2);
    // A quad stands in when the icon is missing, so the tween below has an object to move either
    // way.
    if (!mover) mover = place(*railArea, std::make_shared<Quad>(32, 32, 0xFFD040), start, 6, "icon_AttribGold");
    // Replaces the name given by place(), so the object is found under one name whichever branch
    // made it.
    mover->setName("mover");
    defaultJuggler().tween(mover, TWEEN_SECONDS, Transition::Linear, root.get())->to("x", end);
    label(*root, "tween: x over 2 s", 10, 282, 12, 0xFFFFFF);

    // Rotation, pivot and scale on plain quads.
    auto quads = place(*root, std::make_shared<Sprite>(), 10, 310, "quads");
    const uint32_t colors[] = {0xE04040, 0x40C060, 0x4080E0, 0xE0C040};
    for (int i = 0; i < 4; ++i) {
        auto q = place(*quads, std::make_shared<Quad>(36, 36, colors[i]), 40 + i * 72, 40, "quad" + std::to_string(i));
        // With the pivot in the centre, rotation and scale leave each quad's middle at its
        // position: x 40, 112, 184 and 256, with scales 1, 0.85, 0.7 and 0.55.
        q->alignPivotCenter();
        q->setRotation(i * 22.5);
        q->setScale(1 - i * 0.15);
    }
    label(*root, "quads: rotation, pivot, scale", 10, 400, 12, 0xFFFFFF);

    // The clips leave the shared clock with the gallery (which would
    // otherwise keep them alive for good) and come back with it.
    const void* owner = root.get();
    // The owner is captured as a bare address, used only as a key. A shared pointer to the root
    // inside the root's own listener would form a cycle and keep the gallery from being freed.
    root->addEventListener(Event::REMOVED_FROM_STAGE, [owner](Event&) { defaultJuggler().removeByOwner(owner); });
    root->addEventListener(Event::ADDED_TO_STAGE, [owner, clips](Event&) {
        // Clips that have died are skipped. The contains() check matters on the first arrival on
        // the stage, when the clips are still on the juggler from the build above.
        for (auto& weak : clips)
            if (auto c = weak.lock(); c && !defaultJuggler().contains(c.get())) defaultJuggler().add(c, owner);
    });
    return root;
}

}  // namespace qp
