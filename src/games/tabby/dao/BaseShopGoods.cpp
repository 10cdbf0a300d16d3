/*
 * Reads the shop's `item` elements into shared rows and looks them up by id. Parsing builds a
 * separate list, and loading swaps it in for the current one as a whole.
 */
#include "games/tabby/dao/BaseShopGoods.h"

#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

namespace tabby {

BaseShopGoods::Rows BaseShopGoods::parse(const pugi::xml_node& root) {
    Rows out;
    try {
        for (const pugi::xml_node& node : root.children("item")) {
            auto row = std::make_shared<BaseShopGoods>();
            row->id_ = XmlFields::attr(node, "id");
            row->content_ = XmlFields::attr(node, "content");
            row->baseTradeType_ = XmlFields::attr(node, "baseTradeType");
            row->baseTradeValue_ = XmlFields::attrReal(node, "baseTradeValue");
            row->tradeIntoType_ = XmlFields::attr(node, "tradeIntoType");
            row->tradeIntoValue_ = XmlFields::attrReal(node, "tradeIntoValue");
            // A row joins the list only when complete; if a value throws, the rows before it are
            // kept and the rest of the table is skipped.
            out.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("BaseShopGoods.loadXml...") + e.what());
    }
    return out;
}

void BaseShopGoods::loadXml(const pugi::xml_node& root) {
    allGoods = parse(root);
}

// Scans in table order, so the first of two rows with the same id wins; an unknown id gives null.
std::shared_ptr<BaseShopGoods> BaseShopGoods::getById(const std::string& id) {
    for (const auto& row : allGoods) {
        if (row->id_ == id) {
            return row;
        }
    }
    return nullptr;
}

} // namespace tabby
