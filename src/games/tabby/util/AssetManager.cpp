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

bool AssetManager::loadBaseXml(std::function<void()> onDone) {
    return AssetLoader::LoadQueue(
        {"BaseParameters", "BaseRooms", "BaseCompose", "BaseToilet"},
        {&BaseParameters::loadData, &BaseRoom::loadData, &BaseCompose::loadData, &BaseToilet::loadData},
        std::move(onDone));
}

bool AssetManager::loadLanguageXml(const std::string& lang, std::function<void()> onDone) {
    if (AssetLoader::busy()) {
        return AssetLoader::LoadQueue({}, {}, nullptr); // refused and logged; the catalogue stays
    }
    BaseItem::arryItems.clear();
    return AssetLoader::LoadQueue(
        {"AllTag_" + lang, "BaseItemsGoods_" + lang, "BaseCats_" + lang, "BaseItemsComponent_" + lang,
         "BaseShopGoods_" + lang},
        {&AllTag::loadXml, &BaseItemGoods::loadData, &BaseCat::loadData, &BaseItem::loadData, &BaseShopGoods::loadXml},
        std::move(onDone));
}

} // namespace tabby
