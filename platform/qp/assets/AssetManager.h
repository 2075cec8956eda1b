#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qp/assets/TextureAtlas.h"
#include "qp/image/Bitmap.h"

namespace pugi {
class xml_document;
}

namespace qp {

class RenderBackend;

// Loads named assets (texture atlases, XML documents, plain pictures) and
// hands them out by name. Loading runs one asset per step, so the caller
// can show progress between steps; a missing or broken file is recorded as
// an error naming the asset and the file, never a crash.
class AssetManager {
public:
    // Out of line, as the destructor: the members hold pugixml types that
    // this header only declares.
    explicit AssetManager(RenderBackend& backend);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    void enqueueAtlas(const std::string& name, const std::string& imagePath, const std::string& xmlPath);
    void enqueueXml(const std::string& name, const std::string& path);
    void enqueueBitmap(const std::string& name, const std::string& path);
    // Reports progress 0..1 after each loaded asset; 1 comes exactly once,
    // when the queue is done. With an empty queue it reports 1 at once.
    void loadQueue(std::function<void(double)> onProgress);
    // Loads the next queued asset; false when there is nothing left.
    bool step();
    // Runs step() until the queue is empty.
    void loadAll();
    bool isLoading() const { return m_loading; }
    int numQueued() const { return static_cast<int>(m_queue.size()); }

    // Texture by name from any atlas; nullptr (and an error logged once per
    // name) when no atlas has it.
    TexturePtr getTexture(const std::string& name) const;
    bool hasTexture(const std::string& name) const;
    // Textures whose name begins with prefix, in ascending name order.
    std::vector<TexturePtr> getTextures(const std::string& prefix) const;
    const TextureAtlas* getAtlas(const std::string& name) const;
    // The parsed document, or nullptr when there is none by that name.
    const pugi::xml_document* getXml(const std::string& name) const;
    const Bitmap* getBitmap(const std::string& name) const;

    const std::vector<std::string>& errors() const { return m_errors; }

    // Parses XML as the data tables need it: a UTF-8 byte-order mark is
    // accepted, comments end at the first "-->" even when their text holds
    // "<!--" or "--". Returns false with a message naming the line.
    static bool parseXml(const std::string& text, pugi::xml_document& out, std::string* err);

private:
    struct Item {
        enum Kind { Atlas, Xml, Picture } kind;
        std::string name, path, path2;
    };
    void enqueue(Item item);
    void loadItem(const Item& item);
    void error(const std::string& msg);

    RenderBackend& m_backend;
    std::vector<Item> m_queue;
    size_t m_total = 0, m_done = 0;
    double m_lastProgress = 0;
    bool m_loading = false;
    std::function<void(double)> m_onProgress;
    std::map<std::string, std::unique_ptr<TextureAtlas>> m_atlases;
    std::map<std::string, std::unique_ptr<pugi::xml_document>> m_xml;
    std::map<std::string, Bitmap> m_bitmaps;
    std::vector<std::string> m_errors;
    mutable std::vector<std::string> m_reportedMissing;
    // getTextures' answers, until the next atlas arrives.
    mutable std::unordered_map<std::string, std::vector<TexturePtr>> m_texturesByPrefix;
};

}  // namespace qp
