#pragma once

#include <optional>
#include <string>

namespace tabby {

class BaseItemGoods;

// The local effect of buying, using and selling goods: the storage change and the coins the
// trade moves. The coin bar applies the coins; the server checks a reported trade with the same
// rule against the same tables.
class GoodsTrade {
public:
    static constexpr const char* TRADE_BUY = "buy";
    static constexpr const char* TRADE_SELL = "sell";
    static constexpr const char* TRADE_USE_BUY = "useBuy";
    static constexpr const char* TRADE_USE = "use";

    // Coins the trade moves (negative when paid).
    struct Coins {
        int gCoin = 0;
        int kCoin = 0;
    };

    // The coins of a trade of count goods, without changing anything; none for goods the
    // catalogue lacks or an unknown trade kind.
    static std::optional<Coins> price(const std::string& goodsType, const std::string& goodsId,
                                      const std::string& tradeType, int count = 1);
    // The same for goods already looked up (the server prices from its own reading of the tables).
    static std::optional<Coins> price(const BaseItemGoods& goods, const std::string& tradeType, int count = 1);
    // price() and the storage change of "buy" (+count) and "sell" (-count).
    static std::optional<Coins> apply(const std::string& goodsType, const std::string& goodsId,
                                      const std::string& tradeType, int count = 1);
};

} // namespace tabby
