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
        arrayStorages->push_back(std::move(entry));
    }
}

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

void Storage::updateStorageCount(const std::string& type, const std::string& id, int delta) {
    if (auto s = getInfoById(type, id)) {
        s->ownCount_ += delta;
        if (s->ownCount_ <= 0) {
            auto& list = *arrayStorages;
            list.erase(std::find(list.begin(), list.end(), s));
        } else if (s->ownCount_ > ITEM_MAX_SIZE) {
            s->ownCount_ = ITEM_MAX_SIZE;
        }
        return;
    }
    if (delta > 0) {
        if (!arrayStorages) {
            arrayStorages.emplace();
        }
        arrayStorages->push_back(std::make_shared<Storage>(type, id, std::min(delta, ITEM_MAX_SIZE)));
    }
}

void Storage::release() {
    arrayStorages.reset();
}

} // namespace tabby
