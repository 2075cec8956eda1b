/*
 * Cuts one native texture into named regions listed in a parsed XML document. The constructor
 * reads the entries into a map sorted by name; the lookups afterwards only read that map, so a
 * finished atlas does not change. The textures are created with the same shared native texture, so
 * no pixels are copied here.
 */
#include "qp/assets/TextureAtlas.h"

#include <pugixml.hpp>

namespace qp {

TextureAtlas::TextureAtlas(std::shared_ptr<NativeTexture> native, const pugi::xml_document& doc)
    : m_native(std::move(native)) {
    for (pugi::xml_node st : doc.child("TextureAtlas").children("SubTexture")) {
        std::string name = st.attribute("name").as_string();
        if (name.empty()) continue;
        Rect region{st.attribute("x").as_double(), st.attribute("y").as_double(), st.attribute("width").as_double(),
                    st.attribute("height").as_double()};
        std::optional<Rect> frame;
        // The presence of frameWidth alone decides whether there is a frame; the other three
        // attributes read as 0 when absent.
        if (st.attribute("frameWidth")) {
            frame = Rect{st.attribute("frameX").as_double(), st.attribute("frameY").as_double(),
                         st.attribute("frameWidth").as_double(), st.attribute("frameHeight").as_double()};
        }
        // A repeated name replaces the earlier entry.
        m_textures[name] = std::make_shared<Texture>(m_native, region, frame, name);
    }
}

TexturePtr TextureAtlas::texture(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

std::vector<TexturePtr> TextureAtlas::texturesWithPrefix(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    // Names sharing a prefix sit next to each other in the sorted map, so the walk starts at the
    // first candidate and stops at the first mismatch. An empty prefix yields the whole atlas.
    for (auto it = m_textures.lower_bound(prefix); it != m_textures.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->second);
    }
    return out;
}

std::vector<std::string> TextureAtlas::names() const {
    std::vector<std::string> out;
    out.reserve(m_textures.size());
    for (auto& [n, t] : m_textures) out.push_back(n);
    return out;
}

}  // namespace qp
