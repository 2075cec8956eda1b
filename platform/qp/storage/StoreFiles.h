#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "qp/storage/FileSystem.h"
#include "qp/storage/StoreWriteFault.h"

namespace qp {

// The file steps a LocalStore takes, with the meaning of the functions of
// FileSystem.h. The stores go to the device (deviceStoreFiles()) unless a
// program chooses otherwise before it opens any: a fuzzer that loads and
// saves thousands of games a second keeps them in memory (MemoryStoreFiles),
// where a store behaves as on the device without a system call.
class StoreFiles {
public:
    virtual ~StoreFiles() = default;
    virtual ReadFileStatus read(const std::string& path, std::string& out, std::string* err) = 0;
    virtual bool makeFolders(const std::string& folder, std::string* err) = 0;
    virtual bool syncFolder(const std::string& folder, std::string* err) = 0;
    virtual bool writeAtomically(const std::string& folder, const std::string& fileName, std::string_view bytes,
                                 const StoreWriteFault& fault, std::string* err) = 0;
    virtual bool moveAsideUnique(const std::string& path, const std::string& suffix, std::string* movedTo,
                                 std::string* err) = 0;
    virtual int removeWithPrefix(const std::string& folder, const std::string& prefix) = 0;
    // Deletes the file; true when it is gone, `existed` telling whether it
    // was there.
    virtual bool remove(const std::string& path, bool& existed, std::string* err) = 0;
    virtual bool exists(const std::string& path) = 0;
};

// The device, through FileSystem.h.
StoreFiles& deviceStoreFiles();

// The files the stores use now; the device unless set.
StoreFiles& storeFiles();
// Makes the stores use `files` from now on (null: the device again). Only
// while no store is open or being written.
void setStoreFiles(std::shared_ptr<StoreFiles> files);

// Files and folders in memory, safe to use from several threads. The faults
// act as on the device; StopBeforeRename leaves its temporary file.
class MemoryStoreFiles final : public StoreFiles {
public:
    ReadFileStatus read(const std::string& path, std::string& out, std::string* err) override;
    bool makeFolders(const std::string& folder, std::string* err) override;
    bool syncFolder(const std::string& folder, std::string* err) override;
    bool writeAtomically(const std::string& folder, const std::string& fileName, std::string_view bytes,
                         const StoreWriteFault& fault, std::string* err) override;
    bool moveAsideUnique(const std::string& path, const std::string& suffix, std::string* movedTo,
                         std::string* err) override;
    int removeWithPrefix(const std::string& folder, const std::string& prefix) override;
    bool remove(const std::string& path, bool& existed, std::string* err) override;
    bool exists(const std::string& path) override;

    // Sets the file's bytes, making its folders.
    void put(const std::string& path, std::string_view bytes);
    // Forgets every file and folder.
    void clear();

private:
    bool hasFolder(const std::string& folder) const;

    std::mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_files;
    std::set<std::string, std::less<>> m_folders;
};

}  // namespace qp
