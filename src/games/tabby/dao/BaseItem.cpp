/*
 * Reads component entries and provides the attribute reader and the lookup for the catalogue that
 * goods and components share. Loading appends to that catalogue and does not clear it, so whoever
 * starts a language load must empty it first and read the goods before the components.
 */
#include "games/tabby/dao/BaseItem.h"

#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

namespace tabby {

// Leaves sortId alone: the goods parser reads it afterwards, and plain components keep 0.
void BaseItem::readCommon(const pugi::xml_node& item) {
    type = XmlFields::attr(item, "type");
    id = XmlFields::attr(item, "id");
    name = XmlFields::attr(item, "name");
    // The flag is set by exactly "1"; other text, such as "true", counts as no.
    isBuy = XmlFields::attr(item, "isBuy") == "1";
    isSell = XmlFields::attr(item, "isSell") == "1";
    buyCoinType = XmlFields::attr(item, "buyCoinType");
    buyCoin = XmlFields::attrInt(item, "buyCoin");
    sellCoin = XmlFields::attrInt(item, "sellCoin");
    descript = XmlFields::attr(item, "descript");
}

std::vector<std::shared_ptr<BaseItem>> BaseItem::parse(const pugi::xml_node& root) {
    std::vector<std::shared_ptr<BaseItem>> out;
    try {
        for (const pugi::xml_node& node : root.children("item")) {
            auto entry = std::make_shared<BaseItem>();
            entry->readCommon(node);
            out.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("BaseItem.loadData...") + e.what());
    }
    return out;
}

void BaseItem::loadData(const pugi::xml_node& root) {
    std::vector<std::shared_ptr<BaseItem>> read = parse(root);
    arryItems.insert(arryItems.end(), read.begin(), read.end());
}

std::shared_ptr<BaseItem> BaseItem::getItemById(const std::string& type, const std::string& id) {
    return find(arryItems, type, id);
}

std::shared_ptr<BaseItem> BaseItem::find(const std::vector<std::shared_ptr<BaseItem>>& items, const std::string& type,
                                         const std::string& id) {
    // With goods in front, an entry of the goods wins over a component with the same type and id.
    for (const auto& item : items) {
        if (item->type == type && item->id == id) {
            return item;
        }
    }
    return nullptr;
}

} // namespace tabby
