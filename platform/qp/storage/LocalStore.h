#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "qp/storage/StoreReadResult.h"
#include "qp/storage/StoreWriteFault.h"

namespace qp {

// A named object tree kept on the device between runs, one file per name:
// <folder>/<name>.json. Keys keep the order in which they were set, since
// readers of a tree may rely on the order of its sections; integers stay
// integers and doubles come back bit for bit.
//
// Guarantees:
// - At every moment the file holds a whole tree: the one of the last
//   successful flush, or the one before it. Writes go through a synced
//   temporary file renamed over the store (see writeFileAtomically), so a
//   crash or a kill mid-write leaves the old content and at most a stray
//   temporary file, which reads ignore and the next write removes.
// - A failed flush is logged and returns false; it never reports success and
//   never touches the previous file.
// - A file that cannot be read or parsed is never destroyed: the first
//   operation that meets it renames it to <name>.json.damaged-<UTC stamp>
//   before anything is written in its place.
// - A tree holding NaN or an infinity is refused whole, naming the key path,
//   rather than written with the value turned into null.
// - A file nested more than 512 levels deep counts as damaged: the JSON
//   library's copies recurse along the nesting, so such a file could exhaust
//   the stack while it is parsed.
// Nothing here throws. One writer per store file at a time. The files are
// reached through storeFiles() (StoreFiles.h): on the device, unless the
// program keeps them in memory.
class LocalStore {
public:
    using Tree = nlohmann::ordered_json;

    // Letters, digits, '_' and '-', 1 to 100 of them: a name can never step
    // out of the store folder or collide with the files a store keeps beside
    // its own.
    static bool isValidName(std::string_view name);

    // Binds the store `name` in `folder` and loads it (see lastRead()). The
    // folder is created by the first flush. Empty, with a message, when the
    // name or the folder is unusable.
    static std::optional<LocalStore> open(std::string folder, std::string name, std::string* err = nullptr);
    // open() for a store that most likely holds a copy of `twin`'s file (a
    // backup beside its main copy): when the file holds the very bytes that
    // `twin` last read or wrote, those bytes are known whole and the file is
    // not parsed; its tree is made from them when data() is first asked for.
    static std::optional<LocalStore> openBeside(std::string folder, std::string name, const LocalStore& twin,
                                                std::string* err = nullptr);
    // The same in the user's data folder, <dataDir>/stores.
    static std::optional<LocalStore> openInDataDir(std::string name, std::string* err = nullptr);

    LocalStore(LocalStore&&) noexcept = default;
    LocalStore& operator=(LocalStore&&) noexcept = default;
    // Two live copies of one store would each write their own tree over the
    // other's.
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    const std::string& name() const { return m_name; }
    const std::string& folder() const { return m_folder; }
    // <folder>/<name>.json
    const std::string& path() const { return m_path; }

    // The tree, an object; changes reach the file at the next flush.
    Tree& data() { return tree(); }
    const Tree& data() const { return tree(); }

    // Reads the file again; data() becomes its tree, or an empty object when
    // there is no data. The outcome comes back without the tree, which is
    // data(), so the tree is not copied.
    StoreReadResult load();
    // The outcome of the last load(), including the one open() made, without
    // its tree: that is data().
    const StoreReadResult& lastRead() const { return m_lastRead; }

    // Writes data() to the file.
    bool flush(std::string* err = nullptr);

    // Writes `text` as the file's content: a whole object tree already
    // written out by the caller (StoreText), so that neither a tree nor its
    // serialisation is made for it. data() becomes the text's tree, made
    // when it is first asked for. `refusal`, when not empty, says why the
    // caller could not write its tree (StoreText::refusal): the flush is then
    // refused as flush refuses one, logged, with the file and data() left as
    // they are.
    bool flushText(std::string text, const std::string& refusal = {}, std::string* err = nullptr);

    // Writes to this store the very bytes that `source` holds on its file
    // according to its last successful flush or load, and takes them as
    // data(). Refused, with nothing written, when the source has no such
    // bytes: when it has no data, or its last flush failed. So a copy taken
    // after writing the source is a snapshot of exactly what the source saved.
    bool writeCopyOf(const LocalStore& source, std::string* err = nullptr);

    // Deletes the file (a damaged one is moved aside instead) and empties data().
    bool clear(std::string* err = nullptr);

    // Whether the store's file is on the device.
    bool exists() const;

    // Makes this store's writes fail as described until reset with Kind::None.
    void setWriteFaultForTesting(StoreWriteFault fault) { m_fault = fault; }

private:
    LocalStore(std::string folder, std::string name);
    static std::optional<LocalStore> open(std::string folder, std::string name, std::string* err,
                                          const LocalStore* twin);
    StoreReadResult load(const LocalStore* twin);

    std::string fileName() const { return m_name + ".json"; }
    // data(), made first from the file's bytes when a copy or an open beside
    // a twin left it to be made: a backup's tree is seldom read, and parsing
    // or copying a large one for nothing costs as much as the write.
    Tree& tree() const {
        if (m_treeFromBytes) makeTreeFromBytes();
        return m_data;
    }
    void makeTreeFromBytes() const;
    // The bytes, known whole, become the file's content and the tree's
    // source, the tree being made when it is first asked for.
    void takeBytesAsTree(std::string bytes);
    // Moves a damaged file aside: after load() found it damaged (`outcome`
    // set), or before a write or delete when the file is neither `known` (the
    // bytes this store last saw there) nor a whole tree. False when it is
    // damaged and could not be moved, so it must not be written over.
    bool protectDamagedFile(StoreReadResult* outcome, const std::string* known, std::string* err);
    // `bytes` become the known content (moved from) when written.
    bool writeBytes(std::string& bytes, const std::optional<std::string>& known, std::string* err);
    bool fail(const std::string& message, std::string* err);

    std::string m_folder;
    std::string m_name;
    std::string m_path;
    mutable Tree m_data = Tree::object();
    // m_data is still to be made from m_fileBytes.
    mutable bool m_treeFromBytes = false;
    StoreReadResult m_lastRead;
    // What the file holds as far as this store knows; empty when unknown,
    // absent, or when the last flush failed.
    std::optional<std::string> m_fileBytes;
    StoreWriteFault m_fault;
};

}  // namespace qp
