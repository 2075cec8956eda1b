/*
 * Looks up the stage and the pictures for a panel at the moment of each call and stores neither
 * result, so null is an ordinary answer that callers must handle.
 */
#include "qp/services/PanelHost.h"

#include "qp/assets/AssetManager.h"
#include "qp/display/Stage.h"
#include "qp/runtime/Runtime.h"

namespace qp::services {

Stage* PanelHost::findStage() const {
    if (stage)
        if (Stage* s = stage()) return s;
    Runtime* runtime = Runtime::current();
    return runtime ? &runtime->stage() : nullptr;
}

TexturePtr PanelHost::findTexture(const std::string& name) const { return texture ? texture(name) : nullptr; }

std::function<TexturePtr(const std::string&)> PanelHost::fromAssets(const AssetManager& assets) {
    return [&assets](const std::string& name) -> TexturePtr {
        return assets.hasTexture(name) ? assets.getTexture(name) : nullptr;
    };
}

}  // namespace qp::services
