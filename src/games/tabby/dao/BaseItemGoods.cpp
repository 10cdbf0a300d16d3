#include "games/tabby/dao/BaseItemGoods.h"

#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

#include <algorithm>
#include <cctype>

namespace tabby {

namespace {
std::string lower(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

void sortCatalogue() {
    std::stable_sort(BaseItem::arryItems.begin(), BaseItem::arryItems.end(), [](const auto& a, const auto& b) {
        std::string ta = lower(a->type), tb = lower(b->type);
        if (ta != tb) {
            return ta < tb;
        }
        return a->sortId < b->sortId;
    });
}
} // namespace

void BaseItemGoods::loadData(const pugi::xml_node& root) {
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
            if (pugi::xml_node color = node.child("color")) {
                for (int i = 0; i < AttributeColors::COUNT; ++i) {
                    const std::string& n = AttributeColors::names()[i];
                    g->colors.at(i) = XmlFields::attrReal(color, n.c_str());
                }
            }
            for (const pugi::xml_node& video : node.children("video")) {
                if (!g->arrayVideos) {
                    g->arrayVideos.emplace();
                }
                g->arrayVideos->set(XmlFields::attr(video, "id"),
                                    XmlFields::toInt(video.text().as_string(""), "video"));
            }
            arryItems.push_back(std::move(g));
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("BaseItemGoods.loadData...") + e.what());
    }
    sortCatalogue();
}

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
    for (const auto& item : arryItems) {
        if (item->isGoods() && item->type == type && item->id == id) {
            return std::static_pointer_cast<BaseItemGoods>(item);
        }
    }
    return nullptr;
}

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
