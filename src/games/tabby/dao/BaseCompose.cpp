/*
 * Reads the compose recipes and works out how often each can be made from a set of owned counts.
 * Storage supplies those counts by default, and another source can be passed in its place.
 * composeOnce() relies on that count as its check, then changes Storage and returns a list of the
 * changes, which changesJson() turns into text for the request.
 */
#include "games/tabby/dao/BaseCompose.h"

#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tabby {

BaseCompose::Recipes BaseCompose::parse(const pugi::xml_node& root) {
    Recipes out;
    try {
        for (const pugi::xml_node& node : root.children("item")) {
            auto recipe = std::make_shared<BaseCompose>();
            recipe->type = XmlFields::attr(node, "type");
            recipe->id = XmlFields::attr(node, "id");
            recipe->sortId = XmlFields::attrInt(node, "sortId");
            for (const pugi::xml_node& c : node.children("component")) {
                BaseComponent part;
                part.type = XmlFields::attr(c, "type");
                part.id = XmlFields::attr(c, "id");
                part.count = XmlFields::toInt(c.text().as_string(""), "component");
                recipe->vComponents.push_back(std::move(part));
            }
            out.push_back(std::move(recipe));
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("BaseCompose.loadData...") + e.what());
    }
    // Done after the catch, so a table cut short by a bad value is sorted as well. Recipes with an
    // equal sortId keep their file order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->sortId < b->sortId; });
    return out;
}

void BaseCompose::loadData(const pugi::xml_node& root) {
    allCompose = parse(root);
}

std::shared_ptr<BaseCompose> BaseCompose::find(const Recipes& recipes, const std::string& type, const std::string& id) {
    for (const auto& recipe : recipes) {
        if (recipe->type == type && recipe->id == id) {
            return recipe;
        }
    }
    return nullptr;
}

int BaseCompose::getComposeNum() const {
    return getComposeNum(&Storage::countOf);
}

// The scarcest ingredient sets the limit. Owning 7 and 5 where one compose takes 2 and 1 gives 7 /
// 2 = 3 and 5 / 1 = 5, so the result is 3.
int BaseCompose::getComposeNum(const OwnedCount& ownedCount) const {
    int n = 0;
    bool first = true;
    for (const auto& part : vComponents) {
        int owned = ownedCount(part.type, part.id);
        // A broken row asking for 0 of something can never be satisfied sensibly; treat it as
        // not composable rather than dividing by zero.
        if (part.count <= 0 || owned < part.count) {
            return 0;
        }
        int k = owned / part.count;
        // The first ingredient sets n outright, since the minimum with the starting 0 would stay 0
        // whatever is owned.
        n = first ? k : std::min(n, k);
        first = false;
    }
    return n;
}

int BaseCompose::composeMax() {
    int best = 0;
    for (const auto& recipe : allCompose) {
        best = std::max(best, recipe->getComposeNum());
    }
    return best;
}

std::vector<BaseCompose::Change> BaseCompose::composeOnce() const {
    std::vector<Change> changes;
    // Checked before the first withdrawal, so a compose that falls short leaves the storage as it
    // was. It also stops a recipe without ingredients from giving its product for nothing.
    if (getComposeNum() <= 0) {
        return changes;
    }
    for (const auto& part : vComponents) {
        Storage::updateStorageCount(part.type, part.id, -part.count);
        changes.push_back({"fasle", part.type, part.id, -part.count});
    }
    Storage::updateStorageCount(type, id, 1);
    // The product follows its ingredients. Using 2 of one item is reported as cnt -2, the product
    // as cnt 1.
    changes.push_back({"true", type, id, 1});
    return changes;
}

std::string BaseCompose::changesJson(const std::vector<Change>& changes) {
    nlohmann::json out = nlohmann::json::array();
    // An empty list gives "[]". Within each object the library writes the keys in alphabetical
    // order, not in the order given here.
    for (const auto& c : changes) {
        out.push_back({{"isComponent", c.isComponent}, {"type", c.type}, {"id", c.id}, {"cnt", c.cnt}});
    }
    return out.dump();
}

} // namespace tabby
