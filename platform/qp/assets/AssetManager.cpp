/*
 * Loads queued atlases, XML documents and pictures one at a time and hands them out by name. The
 * enqueue calls fill the queue, loadQueue() sets up the progress count, and each step() loads one
 * item, so a caller can spread the work over frames or run it through with loadAll(). loadItem()
 * stores a result only when all its parts have loaded; failures go to error() and the load carries
 * on. Texture lookups search all atlases, and prefix lookups are cached until another atlas
 * arrives.
 */
#include "qp/assets/AssetManager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "qp/core/Log.h"
#include "qp/render/RenderBackend.h"

namespace qp {

namespace {
bool readFile(const std::string& path, std::string& out) {
    // Binary mode keeps the bytes as they are in the file, with no newline translation. An empty
    // file counts as read and gives empty text.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

int lineOf(const std::string& text, ptrdiff_t offset) {
    if (offset < 0) return 0;
    auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}
}  // namespace

AssetManager::AssetManager(RenderBackend& backend) : m_backend(backend) {}

AssetManager::~AssetManager() = default;

bool AssetManager::parseXml(const std::string& text, pugi::xml_document& out, std::string* err) {
    // pugixml skips comments by scanning for the first "-->", so "--" and
    // "<!--" inside a comment's text are harmless; encoding_auto takes a BOM.
    pugi::xml_parse_result r =
        out.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        // err may be null when the caller needs only the result.
        if (err) *err = std::string(r.description()) + " at line " + std::to_string(lineOf(text, r.offset));
        return false;
    }
    return true;
}

void AssetManager::enqueue(Item item) {
    m_queue.push_back(std::move(item));
    // Queued while loading (a loader adding what a document lists): it joins
    // the running load, whose progress then counts it too.
    if (m_loading) ++m_total;
}

void AssetManager::enqueueAtlas(const std::string& name, const std::string& imagePath, const std::string& xmlPath) {
    enqueue({Item::Atlas, name, imagePath, xmlPath});
}

void AssetManager::enqueueXml(const std::string& name, const std::string& path) {
    enqueue({Item::Xml, name, path, {}});
}

void AssetManager::enqueueBitmap(const std::string& name, const std::string& path) {
    enqueue({Item::Picture, name, path, {}});
}

// Loads nothing itself; step() does that. Items queued before this call are counted in m_total
// here, later ones by enqueue() while m_loading is set.
void AssetManager::loadQueue(std::function<void(double)> onProgress) {
    m_onProgress = std::move(onProgress);
    m_total = m_queue.size();
    m_done = 0;
    m_lastProgress = 0;
    m_loading = true;
    if (m_queue.empty()) {
        m_loading = false;
        // Reported here because step() returns at once on an empty queue, and a caller waiting for
        // 1.0 would never get it.
        if (m_onProgress) m_onProgress(1.0);
    }
}

bool AssetManager::step() {
    if (m_queue.empty()) return false;
    // A copy, because the queue entry is erased before the item is loaded.
    Item item = m_queue.front();
    m_queue.erase(m_queue.begin());
    loadItem(item);
    ++m_done;
    bool finished = m_queue.empty();
    // Cleared before the callback, so assets queued from the final report are not added to the
    // finished load's total.
    if (finished) m_loading = false;
    if (m_onProgress) {
        // Below 1 until the queue is empty, and never backwards when more
        // assets join the load.
        double p = 1.0;
        if (!finished) {
            // With four items the first report is 0.25 and the second 0.5. If that callback queues
            // four more, the third would be 3/8 = 0.375 and is held at 0.5.
            p = static_cast<double>(m_done) / static_cast<double>(std::max(m_total, m_done + m_queue.size()));
            p = std::min(std::max(p, m_lastProgress), std::nextafter(1.0, 0.0));
        }
        m_lastProgress = p;
        // The callback may call loadQueue(), which replaces m_onProgress; the copy keeps the
        // running function alive.
        auto cb = m_onProgress;
        cb(p);
    }
    return true;
}

void AssetManager::loadAll() {
    // Goes on until the queue is empty, so it also loads what progress callbacks add on the way.
    while (step()) {
    }
}

void AssetManager::error(const std::string& msg) {
    m_errors.push_back(msg);
    logError(msg);
}

// Each failure returns before anything is stored, so an asset loaded earlier under the same name
// stays. step() counts a failed item as done, so progress still reaches 1.
void AssetManager::loadItem(const Item& item) {
    switch (item.kind) {
        case Item::Atlas: {
            std::string err;
            auto pixels = Bitmap::loadPng(item.path, &err);
            if (!pixels) {
                error("asset '" + item.name + "': cannot load picture " + item.path + ": " + err);
                return;
            }
            std::string text;
            if (!readFile(item.path2, text)) {
                error("asset '" + item.name + "': cannot read " + item.path2);
                return;
            }
            pugi::xml_document doc;
            if (!parseXml(text, doc, &err)) {
                error("asset '" + item.name + "': " + item.path2 + ": " + err);
                return;
            }
            // Created only after both the picture and its XML have loaded, so a bad description
            // leaves no unused texture behind.
            auto native = m_backend.createTexture(*pixels, item.name);
            m_atlases[item.name] = std::make_unique<TextureAtlas>(native, doc);
            // Cached prefix lists could lack the new textures or still hold those of a replaced
            // atlas.
            m_texturesByPrefix.clear();
            break;
        }
        case Item::Xml: {
            std::string text, err;
            if (!readFile(item.path, text)) {
                error("asset '" + item.name + "': cannot read " + item.path);
                return;
            }
            auto doc = std::make_unique<pugi::xml_document>();
            if (!parseXml(text, *doc, &err)) {
                error("asset '" + item.name + "': " + item.path + ": " + err);
                return;
            }
            // Replaces a document of the same name and destroys the old one, so pointers getXml()
            // gave out for it become invalid.
            m_xml[item.name] = std::move(doc);
            break;
        }
        case Item::Picture: {
            std::string err;
            auto pixels = Bitmap::loadPng(item.path, &err);
            if (!pixels) {
                error("asset '" + item.name + "': cannot load picture " + item.path + ": " + err);
                return;
            }
            m_bitmaps[item.name] = std::move(*pixels);
            break;
        }
    }
}

TexturePtr AssetManager::getTexture(const std::string& name) const {
    for (auto& [n, atlas] : m_atlases)
        if (auto t = atlas->texture(name)) return t;
    // Each missing name is logged once, as a screen may ask for it again on every refresh.
    if (std::find(m_reportedMissing.begin(), m_reportedMissing.end(), name) == m_reportedMissing.end()) {
        m_reportedMissing.push_back(name);
        logError("missing texture '" + name + "'");
    }
    return nullptr;
}

// Tests for a texture without logging a miss, unlike getTexture().
bool AssetManager::hasTexture(const std::string& name) const {
    for (auto& [n, atlas] : m_atlases)
        if (atlas->texture(name)) return true;
    return false;
}

std::vector<TexturePtr> AssetManager::getTextures(const std::string& prefix) const {
    // Screens ask for the same animations each time they refresh; the answer
    // changes only when an atlas is loaded.
    if (auto found = m_texturesByPrefix.find(prefix); found != m_texturesByPrefix.end()) return found->second;
    std::vector<std::pair<std::string, TexturePtr>> all;
    for (auto& [n, atlas] : m_atlases)
        for (auto& t : atlas->texturesWithPrefix(prefix)) all.emplace_back(t->name(), t);
    // Sorts by name across atlases, so the frames of an animation come in order if their numbers
    // are padded: "walk10" sorts before "walk2". Equal names keep the order in which the atlases
    // were visited.
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<TexturePtr> out;
    for (auto& [n, t] : all) out.push_back(t);
    // An empty result is cached too.
    m_texturesByPrefix.emplace(prefix, out);
    return out;
}

// The manager keeps ownership. Null means no atlas has that name; loading the name again destroys
// the atlas behind an earlier pointer.
const TextureAtlas* AssetManager::getAtlas(const std::string& name) const {
    auto it = m_atlases.find(name);
    return it == m_atlases.end() ? nullptr : it->second.get();
}

const pugi::xml_document* AssetManager::getXml(const std::string& name) const {
    auto it = m_xml.find(name);
    return it == m_xml.end() ? nullptr : it->second.get();
}

const Bitmap* AssetManager::getBitmap(const std::string& name) const {
    auto it = m_bitmaps.find(name);
    return it == m_bitmaps.end() ? nullptr : &it->second;
}

}  // namespace qp
