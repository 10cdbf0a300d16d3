#pragma once

#include "games/tabby/dao/BaseComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

// One compose recipe: a goods product made from up to three kinds of component.
class BaseCompose {
public:
    std::string type;
    std::string id;
    int sortId = 0;
    std::vector<BaseComponent> vComponents;

    // One change of a compose as the request reports it: isComponent is "fasle" for a used
    // ingredient (so written on the wire), "true" for the product.
    struct Change {
        std::string isComponent;
        std::string type;
        std::string id;
        int cnt = 0;
    };

    static inline std::vector<std::shared_ptr<BaseCompose>> allCompose; // by sortId

    using Recipes = std::vector<std::shared_ptr<BaseCompose>>;

    // The recipes of the table's `item` elements sorted by sortId, without touching allCompose;
    // a bad value stops the table there (logged).
    static Recipes parse(const pugi::xml_node& root);
    // Replaces the recipes with parse(root).
    static void loadData(const pugi::xml_node& root);
    // The first recipe of any recipes whose product has this type and id, or none.
    static std::shared_ptr<BaseCompose> find(const Recipes& recipes, const std::string& type, const std::string& id);
    // How many of an item a player owns.
    using OwnedCount = std::function<int(const std::string& type, const std::string& id)>;

    // How many times the storage can make this now; 0 without ingredients.
    int getComposeNum() const;
    // The same against any player's counts (the server checks a compose with its own copy).
    int getComposeNum(const OwnedCount& owned) const;
    // The largest getComposeNum over all recipes; 0 without recipes.
    static int composeMax();
    // Makes one product when the storage holds the ingredients: takes them out, adds the
    // product, and gives the changes in request order; nothing (and no change) otherwise.
    std::vector<Change> composeOnce() const;
    // The changes as the compose request's JSON array.
    static std::string changesJson(const std::vector<Change>& changes);
};

} // namespace tabby
