/*
 * Keeps the process-wide list of cat kinds found, filled by loadData at first and extended by
 * addCatAlbum as cats grow up. The star and new-kind totals are counted from that list on each
 * call, so nothing else has to be kept in step.
 */
#include "games/tabby/dao/CatsAlbum.h"

#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/GameTime.h"
#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

#include <algorithm>

namespace tabby {

void CatsAlbum::loadData(const pugi::xml_node& section) {
    vAllAlbum.clear();
    // The old records are already gone here. A record joins the list only once fully read, so a
    // bad value keeps those before it and drops its own.
    try {
        for (const pugi::xml_node& node : section.children("album")) {
            auto rec = std::make_shared<CatsAlbum>();
            rec->catId = XmlFields::text(node, "catId");
            rec->catCount = XmlFields::childInt(node, "catCount");
            rec->findDate = XmlFields::text(node, "findDate");
            vAllAlbum.push_back(std::move(rec));
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("CatsAlbum.loadData...") + e.what());
    }
}

std::shared_ptr<CatsAlbum> CatsAlbum::addCatAlbum(const std::string& catId) {
    return addCatAlbum(catId, GameTime::localDate());
}

std::shared_ptr<CatsAlbum> CatsAlbum::addCatAlbum(const std::string& catId, const std::string& today) {
    // A kind already listed keeps its first date and its isNew mark; only the count moves.
    if (auto rec = getCatsAlbum(catId)) {
        rec->catCount += 1;
        return rec;
    }
    auto rec = std::make_shared<CatsAlbum>();
    rec->catId = catId;
    rec->catCount = 1;
    rec->findDate = today;
    rec->isNew = true;
    vAllAlbum.push_back(rec);
    return rec;
}

std::shared_ptr<CatsAlbum> CatsAlbum::getCatsAlbum(const std::string& catId) {
    for (const auto& rec : vAllAlbum) {
        if (rec->catId == catId) {
            return rec;
        }
    }
    return nullptr;
}

int CatsAlbum::getOwnStar() {
    int stars = 0;
    for (const auto& rec : vAllAlbum) {
        if (auto kind = BaseCat::getBaseCatByCode(rec->catId)) {
            // Counts once per record, whatever catCount says: difficulty 3 found five times adds
            // 3.
            stars += kind->difficulty;
        }
    }
    return stars;
}

int CatsAlbum::getNewCat() {
    // Loaded records have isNew false, so this counts kinds added since the last load.
    return static_cast<int>(std::count_if(vAllAlbum.begin(), vAllAlbum.end(), [](const auto& r) { return r->isNew; }));
}

void CatsAlbum::release() {
    vAllAlbum.clear();
}

} // namespace tabby
