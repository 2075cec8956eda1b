#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qp/render/Texture.h"

namespace pugi {
class xml_document;
}

namespace qp {

// Named regions of one native texture, read from the atlas description
// (<TextureAtlas><SubTexture name x y width height [frameX frameY
// frameWidth frameHeight]/>...).
class TextureAtlas {
public:
    TextureAtlas(std::shared_ptr<NativeTexture> native, const pugi::xml_document& description);

    // nullptr when the atlas has no such entry.
    TexturePtr texture(const std::string& name) const;
    // Every entry whose name begins with prefix, in ascending name order
    // (frame textures are numbered with zero padding, so this is frame order).
    std::vector<TexturePtr> texturesWithPrefix(const std::string& prefix) const;
    std::vector<std::string> names() const;
    const std::shared_ptr<NativeTexture>& native() const { return m_native; }
    size_t size() const { return m_textures.size(); }

private:
    std::shared_ptr<NativeTexture> m_native;
    std::map<std::string, TexturePtr> m_textures;  // ordered by name
};

}  // namespace qp
