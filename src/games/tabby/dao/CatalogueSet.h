#pragma once

#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseCompose.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/BaseShopGoods.h"
#include "games/tabby/dao/BaseToilet.h"

#include <memory>
#include <string>
#include <vector>

namespace tabby {

// CatalogueSet: every table that the rules read, for one language, as one value. The game makes
// one its process-wide catalogue; the server keeps its own, never changed once read, so request
// threads read it while the game refills its lists on a change of language.
class CatalogueSet {
public:
    std::string lang;
    BaseParameters::Values parameters;
    std::vector<std::shared_ptr<BaseItem>> items; // catalogue order: sorted goods, then components
    std::vector<std::shared_ptr<BaseCat>> cats;   // table order: the first match wins
    BaseRoom::Rows rooms;                         // table order: the selling order
    BaseToilet::Rows toilets;
    BaseCompose::Recipes recipes; // by sortId
    BaseShopGoods::Rows exchange; // file order

    // The lookups of the process-wide lists, over this set.
    std::shared_ptr<const BaseItem> item(const std::string& type, const std::string& id) const;
    std::shared_ptr<const BaseItemGoods> goods(const std::string& type, const std::string& id) const;
    // By code ("C0003"); the kitten has no kind.
    std::shared_ptr<const BaseCat> catKind(const std::string& code) const;
    std::shared_ptr<const BaseToilet> toilet(const std::string& catId) const;
    std::shared_ptr<const BaseCompose> recipe(const std::string& type, const std::string& id) const;

    // Makes this set the process-wide catalogue, as reading its tables one by one does.
    void install() const;
};

} // namespace tabby
