#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

// One row of the coin exchange: an amount of Kcoin turned into an amount of Gcoin. The row's
// id also names its picture ("pawbury_Gcoin_1").
class BaseShopGoods {
public:
    const std::string& Id() const { return id_; }
    const std::string& Content() const { return content_; }
    const std::string& BaseTradeType() const { return baseTradeType_; }
    double BaseTradeValue() const { return baseTradeValue_; }
    const std::string& TradeIntoType() const { return tradeIntoType_; }
    double TradeIntoValue() const { return tradeIntoValue_; }

    // The rows in file order; each load replaces them.
    static inline std::vector<std::shared_ptr<BaseShopGoods>> allGoods;

    using Rows = std::vector<std::shared_ptr<BaseShopGoods>>;

    // The rows of the `item` elements of the exchange table in file order, without touching
    // allGoods; a bad value stops the table there (logged).
    static Rows parse(const pugi::xml_node& root);
    // Replaces the rows with parse(root).
    static void loadXml(const pugi::xml_node& root);
    static std::shared_ptr<BaseShopGoods> getById(const std::string& id);

private:
    std::string id_, content_, baseTradeType_, tradeIntoType_;
    double baseTradeValue_ = 0, tradeIntoValue_ = 0;
};

} // namespace tabby
