/*
 * Serves table lookups for the server's rules from one immutable catalogue held through a shared
 * pointer. Construction moves the set in and scans its goods once for the largest friendship
 * value; afterwards the lookups hand out raw pointers to entries, which callers must not delete.
 * Copies of a GameTables share the same catalogue instead of reading it again.
 */
#include "server/rules/GameTables.h"

#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/XmlFields.h"

#include <algorithm>

namespace server {

GameTables::GameTables() : GameTables(tabby::CatalogueSet{}) {}

GameTables::GameTables(tabby::CatalogueSet set)
    : catalogue_(std::make_shared<const tabby::CatalogueSet>(std::move(set))) {
    for (const auto& entry : catalogue_->items) {
        if (entry->isGoods()) {
            // The isGoods() test is what permits this cast. The maximum starts at 0, so goods
            // worth -5, 2 and 10 give 10, and goods worth only -5 give 0.
            largestFriendshipGain_ = std::max<std::int64_t>(
                largestFriendshipGain_, static_cast<const tabby::BaseItemGoods&>(*entry).friendship);
        }
    }
}

GameTables GameTables::load(const std::string& appDir) {
    return GameTables(tabby::AssetManager::readTables(appDir, "en"));
}

const tabby::BaseItem* GameTables::item(const std::string& type, const std::string& id) const {
    return catalogue_->item(type, id).get();
}

const tabby::BaseItemGoods* GameTables::goods(const std::string& type, const std::string& id) const {
    return catalogue_->goods(type, id).get();
}

const tabby::BaseCat* GameTables::catKind(const std::string& code) const {
    return catalogue_->catKind(code).get();
}

const tabby::BaseToilet* GameTables::toilet(const std::string& catId) const {
    return catalogue_->toilet(catId).get();
}

const tabby::BaseCompose* GameTables::recipe(const std::string& type, const std::string& id) const {
    return catalogue_->recipe(type, id).get();
}

const tabby::BaseRoom* GameTables::nextRoom(const std::vector<UnlockLog>& logs) const {
    const UnlockLog* last = nullptr;
    std::int64_t lastSerial = 0;
    // Ids are compared as numbers, because as text "9" would beat "10".
    for (const UnlockLog& log : logs) {
        // The log's serial as the client reads it from the room id.
        std::int64_t serial = tabby::XmlFields::toIntOr0(log.unlockId);
        // Equal serials keep the later log, as the client's stable sort followed by "take the
        // last" does.
        if (!last || serial >= lastSerial) {
            last = &log;
            lastSerial = serial;
        }
    }
    // With no log at all, a null pointer is passed in place of an id.
    return tabby::BaseRoom::unlockRoomAfter(catalogue_->rooms, "buy", last ? &last->unlockId : nullptr).get();
}

} // namespace server
