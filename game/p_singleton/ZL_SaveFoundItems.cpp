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
        for (const ZL_SharedText* text : {&r.imageName, &r.title, &r.description, &r.okCommand, &r.cancelCommand,
                                          &r.okButtonLabel, &r.cancelButtonLabel})
            pack(s.foundItems, *text);
        s.foundItems.push_back(r.cancelButtonVisible ? 1 : 0);
        pack(s.foundItems, r.okParameter);
    }
    s.foundItemCount = ZL_Status::foundItems.size();
}

void ZL_SaveSections::writeFoundItems(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::LIST).beginArray();
    size_t at = 0;
    for (size_t i = 0; i < s.foundItemCount; ++i) {
        out.beginObject();
        for (size_t m = 0; m < std::size(kMembers); ++m) {
            if (m == kFlagMember) out.member(kMembers[m], s.foundItems[at++] != 0);
            else out.member(kMembers[m], unpackView(s.foundItems, at));
        }
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

void ZL_SaveSections::readFoundItems(const ZL_SaveTree* section) {
    if (const Tree* list = arrayAt(section, K::LIST))
        for (const Tree& record : *list) restoreFoundItem(record);
}
