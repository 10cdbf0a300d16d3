#pragma once

#include "games/tabby/dao/AttributeColors.h"
#include "games/tabby/dao/VideoMap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

// One cat kind an adult can become: what it asks of the cat (first colour, colour and video
// amounts), its stars, its price at the teleport and its texts.
class BaseCat {
public:
    std::string type; // "C"
    std::string id;
    std::string name;
    int difficulty = 0; // stars, 1 to 4
    int sortId = 0;
    int sellCoin = 0;
    std::string mainColor;
    std::string descript;                               // shown while the kind is not yet found
    std::string descript2;                              // shown once found
    std::optional<AttributeColors> colors;              // requirements: 0 none, above 0 at least, below 0 at most
    std::optional<VideoMap> arrayVideos;                // requirements: at least
    std::optional<std::vector<std::string>> arryHabits; // goods keys the TV shows for adults

    std::string code() const { return type + id; }

    // Whether a cat whose first colour, colours and videos are these becomes this kind. A row
    // without a colour record asks for no colour amounts.
    bool accepts(const std::string& firstColor, const AttributeColors& catColors, const VideoMap& catVideos) const;
    // Whether colours and videos meet the kind's amounts, whatever the first colour. Each colour is
    // allowed slack points towards the requirement (the server's copy of a cat is rounded).
    bool meetsRequirements(const AttributeColors& catColors, const VideoMap& catVideos, double slack = 0) const;

    // The id of the kind an adult becomes when nothing matches.
    static constexpr const char* CAT_NO_RESULT_ID = "9999";

    static inline std::vector<std::shared_ptr<BaseCat>> vAllCats;      // table order: the first match wins
    static inline std::vector<std::shared_ptr<BaseCat>> arryAlbumCats; // by sortId, the album's order
    static inline int totalStar = 0;

    // The kinds of the table's `item` elements in table order, without touching the lists; a bad
    // value stops the table there (logged).
    static std::vector<std::shared_ptr<BaseCat>> parse(const pugi::xml_node& root);
    // Refills the three lists from kinds in table order.
    static void assign(std::vector<std::shared_ptr<BaseCat>> kinds);
    // assign(parse(root)).
    static void loadData(const pugi::xml_node& root);
    // The first kind with this type and id. The kitten ("C" with "0001" or "1000") has no kind.
    static std::shared_ptr<BaseCat> getBaseCat(const std::string& type, const std::string& id);
    // The same lookup in any list of kinds.
    static std::shared_ptr<BaseCat> find(const std::vector<std::shared_ptr<BaseCat>>& kinds, const std::string& type,
                                         const std::string& id);
    // The first kind in table order of kinds that accepts the cat's values, or none.
    static std::shared_ptr<BaseCat> firstMatch(const std::vector<std::shared_ptr<BaseCat>>& kinds,
                                               const std::string& firstColor, const AttributeColors& catColors,
                                               const VideoMap& catVideos);
    // Coins the teleport pays for an adult of a kind: the kind's price, 1 without a kind.
    static int sellValue(const BaseCat* kind) { return kind ? kind->sellCoin : 1; }
    // The same for a code ("C0012").
    static std::shared_ptr<BaseCat> getBaseCatByCode(const std::string& code);
    // The first kind in table order that accepts the cat's values, or none.
    static std::shared_ptr<BaseCat> firstMatch(const std::string& firstColor, const AttributeColors& catColors,
                                               const VideoMap& catVideos);
};

} // namespace tabby
