/*
 * Pairs the names of data tables with the parsers that fill them and hands both lists to
 * AssetLoader, which matches them by position. The queued loads let each parser write straight
 * into the process-wide lists as its table arrives. The immediate loads fill a local CatalogueSet
 * instead, which is installed once everything has been read or returned to the caller. In both
 * paths goods are read before components, because a later goods table would re-sort or replace
 * what the components had added.
 */
#include "games/tabby/dao/AssetManager.h"

#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/AssetLoader.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseCompose.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/BaseShopGoods.h"
#include "games/tabby/dao/BaseToilet.h"
#include "games/tabby/dao/CatalogueSet.h"
#include "util/files/TulaParameter.h"

#include <pugixml.hpp>
#include <stdexcept>

namespace tabby {

namespace {
std::vector<std::string> baseNames() {
    return {"BaseParameters", "BaseRooms", "BaseCompose", "BaseToilet"};
}
// Position ties these to baseNames(): adding, removing or moving a table means the same change in
// both lists, or a parser receives another table's document.
std::vector<AssetLoader::Parser> baseParsers() {
    return {&BaseParameters::loadData, &BaseRoom::loadData, &BaseCompose::loadData, &BaseToilet::loadData};
}
std::vector<std::string> languageNames(const std::string& lang) {
    return {"AllTag_" + lang, "BaseItemsGoods_" + lang, "BaseCats_" + lang, "BaseItemsComponent_" + lang,
            "BaseShopGoods_" + lang};
}
// Same order as languageNames(). The goods loader sorts the whole catalogue and the component
// loader appends to it, so swapping them would mix components in among the goods.
std::vector<AssetLoader::Parser> languageParsers() {
    return {&AllTag::loadXml, &BaseItemGoods::loadData, &BaseCat::loadData, &BaseItem::loadData,
            &BaseShopGoods::loadXml};
}

// The tables of a CatalogueSet in the order the two loads read them (goods before components,
// so the components follow the sorted goods), each with the parser that fills its part of set.
std::vector<std::string> setNames(const std::string& lang) {
    return {"BaseParameters",
            "BaseRooms",
            "BaseCompose",
            "BaseToilet",
            "BaseItemsGoods_" + lang,
            "BaseCats_" + lang,
            "BaseItemsComponent_" + lang,
            "BaseShopGoods_" + lang};
}
// The parsers keep a reference to set, so it must stay alive and in place until the last one has
// run; both callers hold it as a local for that long.
std::vector<AssetLoader::Parser> setParsers(CatalogueSet& set) {
    return {
        [&set](const pugi::xml_node& root) { set.parameters = BaseParameters::parse(root); },
        [&set](const pugi::xml_node& root) { set.rooms = BaseRoom::parse(root); },
        [&set](const pugi::xml_node& root) { set.recipes = BaseCompose::parse(root); },
        [&set](const pugi::xml_node& root) { set.toilets = BaseToilet::parse(root); },
        [&set](const pugi::xml_node& root) { set.items = BaseItemGoods::parse(root); },
        [&set](const pugi::xml_node& root) { set.cats = BaseCat::parse(root); },
        [&set](const pugi::xml_node& root) {
            // Appends, whereas the goods parser above assigns set.items. Run the other way round,
            // the goods would wipe out the components.
            std::vector<std::shared_ptr<BaseItem>> components = BaseItem::parse(root);
            set.items.insert(set.items.end(), components.begin(), components.end());
        },
        [&set](const pugi::xml_node& root) { set.exchange = BaseShopGoods::parse(root); },
    };
}
} // namespace

bool AssetManager::loadBaseXml(std::function<void()> onDone) {
    return AssetLoader::LoadQueue(baseNames(), baseParsers(), std::move(onDone));
}

bool AssetManager::loadLanguageXml(const std::string& lang, std::function<void()> onDone) {
    // Tested before the catalogue is cleared, since a refused call would otherwise empty the list
    // that the running queue is filling.
    if (AssetLoader::busy()) {
        return AssetLoader::LoadQueue({}, {}, nullptr); // refused and logged; the catalogue stays
    }
    // The goods and component loaders append, so entries of the previous language would stay in
    // front and win each lookup. Until onDone runs, the catalogue is empty or partly filled.
    BaseItem::arryItems.clear();
    return AssetLoader::LoadQueue(languageNames(lang), languageParsers(), std::move(onDone));
}

bool AssetManager::loadTablesNow(const std::string& lang) {
    CatalogueSet set;
    set.lang = lang;
    // AllTag::loadXml writes to shared state directly, so it comes after the eight tables of the
    // set: if one of those fails, the short circuit leaves the tags alone too.
    if (!AssetLoader::loadNow(setNames(lang), setParsers(set)) ||
        !AssetLoader::loadNow({"AllTag_" + lang}, {&AllTag::loadXml})) {
        return false;
    }
    set.install();
    return true;
}

CatalogueSet AssetManager::readTables(const std::string& appDir, const std::string& lang) {
    CatalogueSet set;
    set.lang = lang;
    const std::vector<std::string> names = setNames(lang);
    const std::vector<AssetLoader::Parser> parsers = setParsers(set);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An empty string means success. A bad value inside the cat, recipe, goods or component
        // table is no failure here: those parsers log it and keep the rows before it.
        const std::string failure =
            AssetLoader::readFile(AssetLoader::tablePath(appDir, names[i]), parsers[i], names[i]);
        if (!failure.empty()) {
            throw std::runtime_error(names[i] + ".dat " + failure);
        }
    }
    return set;
}

} // namespace tabby
