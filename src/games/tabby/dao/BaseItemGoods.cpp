/*
 * Reads the goods, sorts them by type and sortId and puts them into the catalogue that BaseItem
 * owns. parse() returns a sorted list of its own, while loadData() adds that list to the catalogue
 * and sorts the whole of it again. The searches that return BaseItemGoods check isGoods() before
 * they cast, because the same list also holds plain components.
 */
#include "games/tabby/dao/BaseItemGoods.h"

#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

#include <algorithm>
#include <cctype>

namespace tabby {

namespace {
// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 give where char is signed.
std::string lower(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}
} // namespace

// Groups by type without regard to case, then orders by sortId: "F" 2, "b" 9, "F" 1 becomes "b" 9,
// "F" 1, "F" 2. Entries equal in both keep their previous order.
void BaseItemGoods::sortCatalogue(std::vector<std::shared_ptr<BaseItem>>& items) {
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        std::string ta = lower(a->type), tb = lower(b->type);
        if (ta != tb) {
            return ta < tb;
        }
        return a->sortId < b->sortId;
    });
}

std::vector<std::shared_ptr<BaseItem>> BaseItemGoods::parse(const pugi::xml_node& root) {
    std::vector<std::shared_ptr<BaseItem>> out;
    try {
        for (const pugi::xml_node& node : root.children("item")) {
            auto g = std::make_shared<BaseItemGoods>();
            g->readCommon(node);
            g->sortId = XmlFields::attrInt(node, "sortId");
            g->playTime = XmlFields::attrInt(node, "time");
            g->gainExp = XmlFields::attrInt(node, "gainExp");
            g->fullship = XmlFields::attrInt(node, "fullship");
            g->friendship = XmlFields::attrInt(node, "friendship");
            g->interactWill = XmlFields::attrInt(node, "interactWill");
            // Unlike a cat kind's optional record, the colours here are a plain value, so goods
            // without a color element keep 0 for all eight.
            if (pugi::xml_node color = node.child("color")) {
                for (int i = 0; i < AttributeColors::COUNT; ++i) {
                    const std::string& n = AttributeColors::names()[i];
                    g->colors.at(i) = XmlFields::attrReal(color, n.c_str());
                }
            }
            for (const pugi::xml_node& video : node.children("video")) {
                // Goods without a video element keep no record at all, which differs from an empty
                // one.
                if (!g->arrayVideos) {
                    g->arrayVideos.emplace();
                }
                g->arrayVideos->set(XmlFields::attr(video, "id"),
                                    XmlFields::toInt(video.text().as_string(""), "video"));
            }
            out.push_back(std::move(g));
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("BaseItemGoods.loadData...") + e.what());
    }
    // Runs after the catch as well, so the rows read before a bad value are still returned in
    // order.
    sortCatalogue(out);
    return out;
}

void BaseItemGoods::loadData(const pugi::xml_node& root) {
    std::vector<std::shared_ptr<BaseItem>> read = parse(root);
    arryItems.insert(arryItems.end(), read.begin(), read.end());
    // Covers entries that were there before, not just the new ones. Components already loaded
    // would land among the goods by their type, "D" ahead of "F" for instance, which is why they
    // are loaded afterwards.
    sortCatalogue(arryItems);
}

// Matches on the type alone, so components are returned too when their type is asked for;
// goodsOfType() leaves them out.
std::vector<std::shared_ptr<BaseItem>> BaseItemGoods::getItemByType(const std::string& type) {
    std::vector<std::shared_ptr<BaseItem>> out;
    for (const auto& item : arryItems) {
        if (item->type == type) {
            out.push_back(item);
        }
    }
    return out;
}

std::shared_ptr<BaseItemGoods> BaseItemGoods::getItemById(const std::string& type, const std::string& id) {
    return find(arryItems, type, id);
}

std::shared_ptr<BaseItemGoods> BaseItemGoods::find(const std::vector<std::shared_ptr<BaseItem>>& items,
                                                   const std::string& type, const std::string& id) {
    for (const auto& item : items) {
        // isGoods() vouches for the unchecked cast below. Entries that are not goods are passed
        // over, so a component with the same code does not hide a later goods entry.
        if (item->isGoods() && item->type == type && item->id == id) {
            return std::static_pointer_cast<BaseItemGoods>(item);
        }
    }
    return nullptr;
}

// Results follow the catalogue's order, so goods of one type come out by sortId. An unknown type
// gives an empty list.
std::vector<std::shared_ptr<BaseItemGoods>> BaseItemGoods::goodsOfType(const std::string& type) {
    std::vector<std::shared_ptr<BaseItemGoods>> out;
    for (const auto& item : arryItems) {
        if (item->isGoods() && item->type == type) {
            out.push_back(std::static_pointer_cast<BaseItemGoods>(item));
        }
    }
    return out;
}

} // namespace tabby
