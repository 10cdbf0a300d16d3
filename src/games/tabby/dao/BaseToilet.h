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

    using Rows = std::vector<std::shared_ptr<BaseToilet>>;

    // The rows of the `item` elements of the toilet table, without touching allToilets; an
    // empty list element leaves its list absent.
    static Rows parse(const pugi::xml_node& root);
    // Replaces the rows with parse(root).
    static void loadData(const pugi::xml_node& root);
    // The first row whose type and id make the cat id ("C0001"), or none.
    static std::shared_ptr<BaseToilet> getToiletById(const std::string& catId);
    // The same lookup in any rows.
    static std::shared_ptr<BaseToilet> find(const Rows& rows, const std::string& catId);
    // A random very-full key of the kind, or "Coin" and 1 to 4 when it has none.
    static std::string getVisitGift(const std::string& catId);
};

} // namespace tabby
