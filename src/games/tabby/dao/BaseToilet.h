#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

// Per cat kind, the litter keys its litters can be, by how full and friendly the cat is, and
// the garbage it leaves otherwise.
class BaseToilet {
public:
    std::string type;
    std::string id;
    std::optional<std::vector<std::string>> arrayToiletVeryFull;
    std::optional<std::vector<std::string>> arrayToiletFull;
    std::optional<std::vector<std::string>> arrayToiletNormal;
    std::optional<std::vector<std::string>> arryGarbage;

    static inline std::vector<std::shared_ptr<BaseToilet>> allToilets;

    // Replaces the rows with the `item` elements of the toilet table; an empty list element
    // leaves its list absent.
    static void loadData(const pugi::xml_node& root);
    // The first row whose type and id make the cat id ("C0001"), or none.
    static std::shared_ptr<BaseToilet> getToiletById(const std::string& catId);
    // A random very-full key of the kind, or "Coin" and 1 to 4 when it has none.
    static std::string getVisitGift(const std::string& catId);
};

} // namespace tabby
