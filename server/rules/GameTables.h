#pragma once

#include "games/tabby/dao/CatalogueSet.h"
#include "server/storage/Records.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace server {

// GameTables: the shipped tables that reported changes are checked against, read once from the
// application folder by the game's own reader and never changed afterwards, so every request
// thread may read them freely. (The game's process-wide catalogue is refilled on a change of
// language; an embedded server must not read it while the game rewrites it, so it keeps its own
// reading.)
struct GameTables {
public:
    // Empty tables: nothing is for sale and no kind is known.
    GameTables();
    explicit GameTables(tabby::CatalogueSet set);

    // Reads the tables of appDir/tabby/datas (prices and rules do not depend on the language, so
    // the English tables are read). A missing or unreadable table throws std::runtime_error
    // naming it: a server must not run without its checks.
    static GameTables load(const std::string& appDir);

    const tabby::CatalogueSet& catalogue() const { return *catalogue_; }
    const tabby::BaseParameters::Values& parameters() const { return catalogue_->parameters; }

    // Any catalogue entry, a component included.
    const tabby::BaseItem* item(const std::string& type, const std::string& id) const;
    const tabby::BaseItemGoods* goods(const std::string& type, const std::string& id) const;
    // By code ("C0003"); the kitten ("C0001", "C1000") has no kind, as the client looks kinds up.
    const tabby::BaseCat* catKind(const std::string& code) const;
    const tabby::BaseToilet* toilet(const std::string& catId) const;
    const tabby::BaseCompose* recipe(const std::string& type, const std::string& id) const;
    // The room row the lobby offers after the newest unlock (highest numeric id) among the "buy"
    // rows; none when nothing is for sale.
    const tabby::BaseRoom* nextRoom(const std::vector<UnlockLog>& logs) const;
    // The largest friendship that one item can add (bounds a reported friendship change).
    std::int64_t largestFriendshipGain() const { return largestFriendshipGain_; }

private:
    std::shared_ptr<const tabby::CatalogueSet> catalogue_;
    std::int64_t largestFriendshipGain_ = 0;
};

} // namespace server
