/*
 * Turns the toilet table's XML into rows of optional key lists and picks a visit gift from them.
 * loadData swaps in what parse builds, and getVisitGift reaches those shared rows through
 * getToiletById, so before a load each gift is coins.
 */
#include "games/tabby/dao/BaseToilet.h"

#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/XmlFields.h"

#include <sstream>

namespace tabby {

namespace {
// Parts are kept as written, without trimming: "a, b" gives "a" and " b". Text that isn't empty
// gives at least one part, so a list that is present has an entry.
std::optional<std::vector<std::string>> keys(const pugi::xml_node& item, const char* child) {
    std::string text = XmlFields::text(item, child);
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        out.push_back(part);
    }
    return out;
}
} // namespace

BaseToilet::Rows BaseToilet::parse(const pugi::xml_node& root) {
    Rows out;
    for (const pugi::xml_node& node : root.children("item")) {
        auto row = std::make_shared<BaseToilet>();
        row->type = XmlFields::attr(node, "type");
        row->id = XmlFields::attr(node, "id");
        row->arrayToiletVeryFull = keys(node, "veryFull");
        row->arrayToiletFull = keys(node, "full");
        row->arrayToiletNormal = keys(node, "normal");
        row->arryGarbage = keys(node, "garbage");
        out.push_back(std::move(row));
    }
    return out;
}

void BaseToilet::loadData(const pugi::xml_node& root) {
    allToilets = parse(root);
}

std::shared_ptr<BaseToilet> BaseToilet::getToiletById(const std::string& catId) {
    return find(allToilets, catId);
}

std::shared_ptr<BaseToilet> BaseToilet::find(const Rows& rows, const std::string& catId) {
    for (const auto& row : rows) {
        // The table splits the cat id in two, so "C" and "0001" are joined again to match "C0001".
        if (row->type + row->id == catId) {
            return row;
        }
    }
    return nullptr;
}

std::string BaseToilet::getVisitGift(const std::string& catId) {
    auto row = getToiletById(catId);
    // An unknown kind and an absent or empty list all fall through to coins, so the index is drawn
    // only from a list with entries.
    if (row && row->arrayToiletVeryFull && !row->arrayToiletVeryFull->empty()) {
        const auto& list = *row->arrayToiletVeryFull;
        return list[static_cast<std::size_t>(GameRandom::below(static_cast<int>(list.size())))];
    }
    return "Coin" + std::to_string(GameRandom::between(1, 4));
}

} // namespace tabby
