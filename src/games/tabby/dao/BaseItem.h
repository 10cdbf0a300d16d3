#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

// One catalogue entry: a component, and the base of every goods entry. Goods and components
// share one list, the sorted goods first and the components after them.
class BaseItem {
public:
    static constexpr const char* ITEM_TYPE_VIDEO = "V";
    static constexpr const char* ITEM_TYPE_FOOD = "F";
    static constexpr const char* ITEM_TYPE_TOY = "T";
    static constexpr const char* ITEM_TYPE_CAT = "C";
    static constexpr const char* ITEM_TYPE_BLOCK = "B";
    static constexpr const char* ITEM_TYPE_Component = "D";
    static constexpr const char* ITEM_TYPE_TOUCH = "A";
    static constexpr const char* ITEM_TYPE_ACHIEVEMENT = "Z";

    virtual ~BaseItem() = default;

    std::string type;
    std::string id;
    std::string name;
    bool isBuy = false;
    bool isSell = false;
    std::string buyCoinType; // "K" Kcoin; anything else is charged in Gcoin
    int buyCoin = 0;
    int sellCoin = 0;
    std::string descript;
    int sortId = 0;

    // Type letter and id: the item's code everywhere ("D9101").
    std::string code() const { return type + id; }
    bool isKcoinPrice() const { return buyCoinType == "K"; }
    virtual bool isGoods() const { return false; }

    // The catalogue. Emptied, not replaced, before each language's tables are read.
    static inline std::vector<std::shared_ptr<BaseItem>> arryItems;

    // One component per `item` element of the components table, in file order, without touching
    // the catalogue. A bad value stops the table there (logged); what was read before it is kept.
    static std::vector<std::shared_ptr<BaseItem>> parse(const pugi::xml_node& root);
    // Appends parse(root) to the catalogue.
    static void loadData(const pugi::xml_node& root);
    // The first entry of any kind with this type and id, or none.
    static std::shared_ptr<BaseItem> getItemById(const std::string& type, const std::string& id);
    // The same lookup in any list of entries.
    static std::shared_ptr<BaseItem> find(const std::vector<std::shared_ptr<BaseItem>>& items, const std::string& type,
                                          const std::string& id);

protected:
    // Reads the attributes every entry has; throws FieldError on a bad number.
    void readCommon(const pugi::xml_node& item);
};

} // namespace tabby
