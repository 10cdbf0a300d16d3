#pragma once

#include "games/tabby/dao/AttributeColors.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/VideoMap.h"

#include <optional>

namespace tabby {

// A goods entry (video, food, toy, block, touch): what it gives a cat, and how long a video
// plays. Pictures are drawn by the screens from the item's code.
class BaseItemGoods : public BaseItem {
public:
    int gainExp = 0;
    int fullship = 0;   // satiety food adds; a block's new cat starts with it
    int friendship = 0; // may be negative; a block's new cat starts with it (and as its will)
    int interactWill = 0;
    int playTime = 0; // seconds a video plays
    AttributeColors colors;
    std::optional<VideoMap> arrayVideos; // none when the row has no video element

    bool isGoods() const override { return true; }

    // One entry per `item` element in catalogue order (see sortCatalogue), without touching the
    // catalogue. A bad value stops the table there (logged); what was read before it is kept.
    static std::vector<std::shared_ptr<BaseItem>> parse(const pugi::xml_node& root);
    // Appends parse(root), then sorts the whole catalogue, so components read later follow
    // every goods entry.
    static void loadData(const pugi::xml_node& root);
    // Catalogue order: by type ignoring case, then sortId; equal entries keep their order.
    static void sortCatalogue(std::vector<std::shared_ptr<BaseItem>>& items);
    // The first goods entry with this type and id in any list of entries.
    static std::shared_ptr<BaseItemGoods> find(const std::vector<std::shared_ptr<BaseItem>>& items,
                                               const std::string& type, const std::string& id);
    // Every catalogue entry of the type, in catalogue order.
    static std::vector<std::shared_ptr<BaseItem>> getItemByType(const std::string& type);
    // The first goods entry with this type and id; components are not returned.
    static std::shared_ptr<BaseItemGoods> getItemById(const std::string& type, const std::string& id);
    // Every goods entry of the type, in catalogue order (the typed form screens and rules use).
    static std::vector<std::shared_ptr<BaseItemGoods>> goodsOfType(const std::string& type);
};

} // namespace tabby
