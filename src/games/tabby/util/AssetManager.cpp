/*
 * Pairs lists of table names with lists of parsers and hands them to AssetLoader, either queued or
 * read at once. The tables common to all languages and those of one language are separate sets, so
 * a language change reloads the second set alone. The item catalogue is emptied before a language
 * set is read, so that items of the previous language do not remain.
 */
#include "games/tabby/util/AssetManager.h"

#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseCompose.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/BaseShopGoods.h"
#include "games/tabby/dao/BaseToilet.h"
#include "games/tabby/util/AssetLoader.h"

namespace tabby {

namespace {
// Names and parsers match by position: the table at one index is read by the parser at the same
// index of baseParsers, so both lists must change together. The language lists below follow the
// same rule.
std::vector<std::string> baseNames() {
    return {"BaseParameters", "BaseRooms", "BaseCompose", "BaseToilet"};
}
std::vector<AssetLoader::Parser> baseParsers() {
    return {&BaseParameters::loadData, &BaseRoom::loadData, &BaseCompose::loadData, &BaseToilet::loadData};
}
std::vector<std::string> languageNames(const std::string& lang) {
    return {"AllTag_" + lang, "BaseItemsGoods_" + lang, "BaseCats_" + lang, "BaseItemsComponent_" + lang,
            "BaseShopGoods_" + lang};
}
std::vector<AssetLoader::Parser> languageParsers() {
    return {&AllTag::loadXml, &BaseItemGoods::loadData, &BaseCat::loadData, &BaseItem::loadData,
            &BaseShopGoods::loadXml};
}
} // namespace

bool AssetManager::loadBaseXml(std::function<void()> onDone) {
    return AssetLoader::LoadQueue(baseNames(), baseParsers(), std::move(onDone));
}

bool AssetManager::loadLanguageXml(const std::string& lang, std::function<void()> onDone) {
    // Checked before the clear: a queue that refuses the load would otherwise leave the catalogue
    // empty.
    if (AssetLoader::busy()) {
        return AssetLoader::LoadQueue({}, {}, nullptr); // refused and logged; the catalogue stays
    }
    BaseItem::arryItems.clear();
    return AssetLoader::LoadQueue(languageNames(lang), languageParsers(), std::move(onDone));
}

bool AssetManager::loadTablesNow(const std::string& lang) {
    // A failure here returns before the catalogue is touched.
    if (!AssetLoader::loadNow(baseNames(), baseParsers())) {
        return false;
    }
    BaseItem::arryItems.clear();
    return AssetLoader::loadNow(languageNames(lang), languageParsers());
}

} // namespace tabby
