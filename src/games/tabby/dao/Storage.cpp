/*
 * Keeps the player's item counts as one shared list of entries, each found by type and id
 * together. loadData fills it from the login data, and updateStorageCount changes it during play,
 * with countAfter holding the result between 0 and ITEM_MAX_SIZE. An item that runs out loses its
 * entry, so countOf answers 0 for it just as for one never owned.
 */
#include "games/tabby/dao/Storage.h"

#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

#include <algorithm>

namespace tabby {

void Storage::loadData(const pugi::xml_node& section) {
    if (!arrayStorages) {
        arrayStorages.emplace();
    }
    for (const pugi::xml_node& node : section.children("storage")) {
        auto entry = std::make_shared<Storage>("", "", 0);
        try {
            entry->type_ = XmlFields::text(node, "type");
            entry->id_ = XmlFields::text(node, "id");
            entry->ownCount_ = XmlFields::childInt(node, "ownCount");
        } catch (const std::exception& e) {
            util::DebugLog::write(std::string("Storage.loadXml...") + e.what());
        }
        // Also reached after a bad value, so an entry with an unreadable count is kept with 0.
        // Entries of the same type and id are not merged, and lookups then see the first.
        arrayStorages->push_back(std::move(entry));
    }
}

// The vector is new but its entries are the stored ones, so a later count change shows through
// them.
std::vector<std::shared_ptr<Storage>> Storage::getInfoByType(const std::string& type) {
    std::vector<std::shared_ptr<Storage>> out;
    if (arrayStorages) {
        for (const auto& s : *arrayStorages) {
            if (s->type_ == type) {
                out.push_back(s);
            }
        }
    }
    return out;
}

std::shared_ptr<Storage> Storage::getInfoById(const std::string& type, const std::string& id) {
    if (arrayStorages) {
        for (const auto& s : *arrayStorages) {
            if (s->type_ == type && s->id_ == id) {
                return s;
            }
        }
    }
    return nullptr;
}

int Storage::countOf(const std::string& type, const std::string& id) {
    auto s = getInfoById(type, id);
    return s ? s->ownCount_ : 0;
}

// No value before means the item has no entry. Taking 8 from 5 gives 0, as does taking 3 from
// nothing, and a gain past ITEM_MAX_SIZE stops there. The sum is done in 64 bits, so two int
// values can't overflow it.
std::int64_t Storage::countAfter(std::optional<std::int64_t> before, std::int64_t delta) {
    if (!before) {
        return delta > 0 ? std::min<std::int64_t>(delta, ITEM_MAX_SIZE) : 0;
    }
    const std::int64_t after = *before + delta;
    return after <= 0 ? 0 : std::min<std::int64_t>(after, ITEM_MAX_SIZE);
}

void Storage::updateStorageCount(const std::string& type, const std::string& id, int delta) {
    if (auto s = getInfoById(type, id)) {
        const std::int64_t after = countAfter(s->ownCount_, delta);
        if (after <= 0) {
            auto& list = *arrayStorages;
            // The find can't miss, since s was just taken from this list, and s itself keeps the
            // entry alive through the erase.
            list.erase(std::find(list.begin(), list.end(), s));
        } else {
            s->ownCount_ = static_cast<int>(after);
        }
        return;
    }
    // Taking from an item that has no entry changes nothing and creates none.
    if (const std::int64_t count = countAfter(std::nullopt, delta); count > 0) {
        if (!arrayStorages) {
            arrayStorages.emplace();
        }
        arrayStorages->push_back(std::make_shared<Storage>(type, id, static_cast<int>(count)));
    }
}

void Storage::release() {
    arrayStorages.reset();
}

} // namespace tabby
