// The saved game's found items, oldest first, each record whole. The save
// writes every text; the load trusts none of them and rebuilds each find
// from its OK command and parameter alone.
#include <cmath>
#include <cstring>
#include <iterator>

#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"

namespace K = ZL_SaveKeys::foundItems;
using namespace ZL_SaveRead;

namespace {

void pack(std::string& out, const std::string& text) {
    const auto n = static_cast<uint32_t>(text.size());
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
    out.append(text);
}

// A record's members in their order.
constexpr const char* kMembers[] = {K::IMAGE_NAME,     K::TITLE,          K::DESCRIPTION,
                                    K::OK_COMMAND,     K::CANCEL_COMMAND, K::OK_BUTTON_LABEL,
                                    K::CANCEL_BUTTON_LABEL, K::CANCEL_BUTTON_VISIBLE, K::OK_PARAMETER};
constexpr size_t kFlagMember = 7;  // cancelButtonVisible; the others are texts

std::string_view unpackView(const std::string& in, size_t& at) {
    uint32_t n = 0;
    std::memcpy(&n, in.data() + at, sizeof n);
    at += sizeof n;
    std::string_view text(in.data() + at, n);
    at += n;
    return text;
}

// Whether `t` is a record of the nine members in their order and of their
// types, which can then be brought up to date member by member.
bool isFoundItemRecord(const ZL_SaveTree& t) {
    if (!t.is_object() || t.size() != std::size(kMembers)) return false;
    size_t i = 0;
    for (const auto& [key, value] : t.get_ref<const ZL_SaveTree::object_t&>()) {
        if (key != kMembers[i]) return false;
        if (i == kFlagMember ? !value.is_boolean() : !value.is_string()) return false;
        ++i;
    }
    return true;
}

// The record at `at` of the packed texts, written over `record` (which the
// previous save most likely wrote with the same values), or built anew when
// `record` is not a record of the right shape. Rebuilding 3000 records every
// save would be most of the save's work: each member is an allocation to
// build and one to free.
void updateFoundItem(ZL_SaveTree& record, const std::string& packed, size_t& at) {
    if (isFoundItemRecord(record)) {
        size_t i = 0;
        for (auto& member : record.get_ref<ZL_SaveTree::object_t&>()) {
            if (i++ == kFlagMember) {
                member.second.get_ref<ZL_SaveTree::boolean_t&>() = packed[at++] != 0;
                continue;
            }
            auto& text = member.second.get_ref<ZL_SaveTree::string_t&>();
            const std::string_view value = unpackView(packed, at);
            if (text != value) text.assign(value);
        }
        return;
    }
    ZL_SaveTree t = ZL_objectWithRoom(std::size(kMembers));
    auto& members = t.get_ref<ZL_SaveTree::object_t&>();
    for (size_t i = 0; i < std::size(kMembers); ++i) {
        if (i == kFlagMember) members.emplace_back(kMembers[i], packed[at++] != 0);
        else members.emplace_back(kMembers[i], std::string(unpackView(packed, at)));
    }
    record = std::move(t);
}

const char* const CHEST_OPEN_COMMANDS[][2] = {{"openBronzeChest", "bronze"},
                                              {"openSilverChest", "silver"},
                                              {"openGoldChest", "gold"},
                                              {"openPlatinumChest", "platinum"}};

// A found item put back from what its OK command and parameter say; the
// saved texts are not trusted. Unknown commands, and diamond finds that would
// credit nothing, are dropped.
void restoreFoundItem(const ZL_SaveTree& record) {
    const std::string* command = textAt(&record, K::OK_COMMAND);
    if (!command) return;
    for (const auto& [open, kind] : CHEST_OPEN_COMMANDS) {
        // The record of a fixed kind; the roll it draws decides nothing.
        if (*command == open) {
            ZL_Status::createTreasureChest(kind, false);
            return;
        }
    }
    if (*command != "getGem") return;
    // An empty parameter stands for 1 diamond; a non-number for none.
    const ZL_SaveTree* parameter = member(&record, K::OK_PARAMETER);
    double count = 1;
    if (parameter && parameter->is_string() && !parameter->get_ref<const std::string&>().empty())
        count = textToNumber(parameter->get_ref<const std::string&>());
    else if (parameter && parameter->is_number())
        count = parameter->get<double>();
    if (!std::isfinite(count)) count = 0;
    count = std::trunc(count);
    if (count >= 1 && count <= INT32_MAX_D) ZL_Status::createGem(static_cast<int32_t>(count));
}

}  // namespace

void ZL_SaveSections::captureFoundItems(ZL_SaveSnapshot& s) {
    size_t bytes = 0;
    for (const ZL_FoundItem& r : ZL_Status::foundItems)
        bytes += 8 * sizeof(uint32_t) + 1 + r.imageName.size() + r.title.size() + r.description.size() +
                 r.okCommand.size() + r.cancelCommand.size() + r.okButtonLabel.size() + r.cancelButtonLabel.size() +
                 r.okParameter.size();
    s.foundItems.reserve(bytes);
    for (const ZL_FoundItem& r : ZL_Status::foundItems) {
        for (const std::string* text : {&r.imageName, &r.title, &r.description, &r.okCommand, &r.cancelCommand,
                                        &r.okButtonLabel, &r.cancelButtonLabel})
            pack(s.foundItems, *text);
        s.foundItems.push_back(r.cancelButtonVisible ? 1 : 0);
        pack(s.foundItems, r.okParameter);
    }
    s.foundItemCount = ZL_Status::foundItems.size();
}

ZL_SaveTree ZL_SaveSections::writeFoundItems(const ZL_SaveSnapshot& s, ZL_SaveTree previous) {
    Tree list = previous.is_array() ? std::move(previous) : Tree::array();
    auto& records = list.get_ref<Tree::array_t&>();
    if (records.size() > s.foundItemCount)
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(s.foundItemCount), records.end());
    records.reserve(s.foundItemCount);
    size_t at = 0;
    for (size_t i = 0; i < s.foundItemCount; ++i) {
        if (i == records.size()) records.emplace_back();
        updateFoundItem(records[i], s.foundItems, at);
    }
    Tree t = Tree::object();
    t[K::LIST] = std::move(list);
    return t;
}

ZL_SaveTree ZL_SaveSections::takeFoundItems(ZL_SaveTree& store) {
    Tree* at = &store;
    for (const char* key : {ZL_SaveKeys::ALL_DATA, K::SECTION, K::LIST}) {
        if (!at->is_object()) return nullptr;
        auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return std::move(*at);
}

void ZL_SaveSections::readFoundItems(const ZL_SaveTree* section) {
    if (const Tree* list = arrayAt(section, K::LIST))
        for (const Tree& record : *list) restoreFoundItem(record);
}
