#pragma once
#include <memory>
#include <string>
#include <vector>

#include "p_static/ZL_XmlRecord.h"
#include "p_util/ZL_Color.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/render/Texture.h"

namespace qp {
class Image;
class TextField;
}  // namespace qp

// One band of soil in the dig: a row of dirt tiles across the screen, tinted
// by its place in the stack, with a few buried objects and its depth label.
//
// The band's own children are its tiles only. The buried objects and the
// label are made here but belong on the stack's object and label layers
// (ZL_Grounds takes them over), so that they can be clipped and culled
// apart from the tiles and drawn above every band.
class ZL_Ground : public qp::Sprite {
public:
    // From a groundLevel record: its ground type (by `groundId`) gives the
    // dirt texture and the buried-object names. Takes the next depth from
    // ZL_Status and draws the objects' kinds and places at random.
    explicit ZL_Ground(const ZL_XmlRecordPtr& level);

    // The ground type; null when the level names none (the table checks at
    // start-up make that impossible in the game).
    ZL_XmlRecordPtr xml;
    std::string textureName = "TileLayer01";
    // Metres.
    double depth = 0;

    // Tint fractions 0 to 1, multiplied into every tile.
    void setRGB(double red, double green, double blue);
    // The buried objects not yet taken over by the stack, at the band's
    // origin; the stack empties the list when it takes them.
    std::vector<std::shared_ptr<qp::Image>>& getObjects() { return m_objImages; }
    // Null once the band was destroyed.
    const std::shared_ptr<qp::TextField>& getLabel() const { return m_labelDepth; }
    // Removes the tiles, any objects still held here and the label (which is
    // released), then the band itself from its parent.
    void destroy();

    const std::vector<std::shared_ptr<qp::Image>>& tiles() const { return m_images; }
    const ZL_Color& color() const { return m_color; }
    const std::vector<std::string>& objectNames() const { return m_objectsName; }

    // A comma-separated list of texture names with every blank, tab and line
    // break taken out of each name: " a, b\n" gives {"a", "b"}.
    static std::vector<std::string> splitNames(const std::string& list);
    // A tile's size in texture pixels; a missing picture counts as the 64 the
    // bands are laid out for, so the layout arithmetic never divides by 0.
    static double tileWidth(const qp::TexturePtr& texture);
    static double tileHeight(const qp::TexturePtr& texture);

private:
    void placeObjects(double tileW, double tileH);

    std::vector<std::shared_ptr<qp::Image>> m_images;
    ZL_Color m_color{1, 1, 1, 1};
    std::vector<std::shared_ptr<qp::Image>> m_objImages;
    std::vector<std::string> m_objectsName;
    std::shared_ptr<qp::TextField> m_labelDepth;
};
