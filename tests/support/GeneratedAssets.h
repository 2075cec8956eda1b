#pragma once
#include <memory>

#include "qp/assets/AssetManager.h"
#include "qp/text/BitmapFont.h"

namespace qp {
class RenderBackend;
}

namespace qtest {

// The asset generator's atlas, and its PixelFont, loaded for one renderer.
// The font registry is process-wide, so whatever this does to "PixelFont"
// it undoes when it goes.
class GeneratedAssets {
public:
    enum class Font {
        // The atlas alone.
        Skipped,
        // The font's description loaded too; the registry is left alone.
        Loaded,
        // Registered unless a PixelFont already is (that one is kept), and
        // removed again at the end if this registered it.
        RegisteredIfMissing,
        // Registered over any earlier one, which is put back at the end: an
        // earlier font holds another renderer's glyph pictures, which draw
        // nothing on this one.
        Registered,
    };

    explicit GeneratedAssets(qp::RenderBackend& backend);
    ~GeneratedAssets();
    GeneratedAssets(const GeneratedAssets&) = delete;
    GeneratedAssets& operator=(const GeneratedAssets&) = delete;

    // Loads the files from QUARVEL_ASSET_DIR. A loading error, or a font
    // that does not load, is a fatal failure: where the test must stop,
    // call this inside ASSERT_NO_FATAL_FAILURE.
    void load(Font font);

    qp::AssetManager& manager() const { return *m_manager; }
    // For code that keeps the manager beyond this object's life.
    const std::shared_ptr<qp::AssetManager>& sharedManager() const { return m_manager; }

private:
    std::shared_ptr<qp::AssetManager> m_manager;
    bool m_registered = false;
    bool m_restorePrevious = false;
    std::shared_ptr<qp::BitmapFont> m_previousFont;
};

// A software renderer of width x height with the generated assets (and the
// font as asked) on it, for a whole test suite: made into the suite's two
// holders in SetUpTestSuite (call it inside ASSERT_NO_FATAL_FAILURE; a
// renderer or assets that cannot be made are a fatal failure) and released
// in TearDownTestSuite, the assets first since they hold the renderer's
// textures.
void openSuiteScreen(int width, int height, GeneratedAssets::Font font, std::unique_ptr<qp::RenderBackend>& backend,
                     std::unique_ptr<GeneratedAssets>& assets);
void closeSuiteScreen(std::unique_ptr<qp::RenderBackend>& backend, std::unique_ptr<GeneratedAssets>& assets);

}  // namespace qtest
