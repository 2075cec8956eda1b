#pragma once
#include <functional>
#include <string>

#include "qp/render/Texture.h"

namespace qp {
class AssetManager;
class Stage;
}  // namespace qp

namespace qp::services {

// Where a stand-in draws its panels (the simulated store's confirmation,
// the simulated advertisement) and with what pictures. Both are looked up
// when a panel opens, so a host made before the runtime or the atlas exist
// finds them once they do.
struct PanelHost {
    // Null, or returning null: the stage of qp::Runtime::current(), if any.
    std::function<Stage*()> stage;
    // Pictures by atlas name ("bg06_Box"); null, or returning null, makes the
    // panels draw plain quads instead.
    std::function<TexturePtr(const std::string&)> texture;

    Stage* findStage() const;
    TexturePtr findTexture(const std::string& name) const;

    // A lookup in the asset manager, which must outlive the host. A missing
    // picture is not an error here: the panel falls back to quads.
    static std::function<TexturePtr(const std::string&)> fromAssets(const AssetManager& assets);
};

}  // namespace qp::services
