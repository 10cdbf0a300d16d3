/*
 * Answers lookups over one set's own lists by handing them to the search functions of the table
 * classes, and copies the set into the process-wide lists on install. Lookups read only this set,
 * so they work without an install.
 */
#include "games/tabby/dao/CatalogueSet.h"

namespace tabby {

std::shared_ptr<const BaseItem> CatalogueSet::item(const std::string& type, const std::string& id) const {
    return BaseItem::find(items, type, id);
}

std::shared_ptr<const BaseItemGoods> CatalogueSet::goods(const std::string& type, const std::string& id) const {
    return BaseItemGoods::find(items, type, id);
}

std::shared_ptr<const BaseCat> CatalogueSet::catKind(const std::string& code) const {
    // substr(1) throws on an empty string. Otherwise the first character is the type: "C0003"
    // becomes "C" and "0003".
    if (code.empty()) {
        return nullptr;
    }
    return BaseCat::find(cats, code.substr(0, 1), code.substr(1));
}

std::shared_ptr<const BaseToilet> CatalogueSet::toilet(const std::string& catId) const {
    return BaseToilet::find(toilets, catId);
}

std::shared_ptr<const BaseCompose> CatalogueSet::recipe(const std::string& type, const std::string& id) const {
    return BaseCompose::find(recipes, type, id);
}

// The item, toilet and exchange lists receive shared pointers, so their rows are the same objects
// as in this set.
void CatalogueSet::install() const {
    BaseParameters::assign(parameters);
    BaseRoom::allRooms = rooms;
    BaseCompose::allCompose = recipes;
    BaseToilet::allToilets = toilets;
    // Emptied and refilled rather than replaced: screens may hold the list itself.
    BaseItem::arryItems.clear();
    BaseItem::arryItems.insert(BaseItem::arryItems.end(), items.begin(), items.end());
    BaseCat::assign(cats);
    BaseShopGoods::allGoods = exchange;
}

} // namespace tabby
