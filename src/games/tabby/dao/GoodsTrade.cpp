/*
 * Prices a trade from the goods' catalogue entry and, for buying and selling, changes the storage
 * by the traded count. apply() prices first, so unknown goods or an unknown trade kind return
 * before the storage is touched. The coins are only returned; adding them to a balance is left to
 * the caller.
 */
#include "games/tabby/dao/GoodsTrade.h"

#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Storage.h"

namespace tabby {

std::optional<GoodsTrade::Coins> GoodsTrade::price(const std::string& goodsType, const std::string& goodsId,
                                                   const std::string& tradeType, int count) {
    auto goods = BaseItemGoods::getItemById(goodsType, goodsId);
    if (!goods) {
        return std::nullopt;
    }
    return price(*goods, tradeType, count);
}

std::optional<GoodsTrade::Coins> GoodsTrade::price(const BaseItemGoods& goods, const std::string& tradeType,
                                                   int count) {
    // Both amounts start at 0, which is the whole result for TRADE_USE. A purchase fills just one
    // of them: buyCoin 50 and count 3 give -150.
    Coins coins;
    if (tradeType == TRADE_SELL) {
        coins.gCoin = goods.sellCoin * count;
    } else if (tradeType == TRADE_BUY || tradeType == TRADE_USE_BUY) {
        (goods.isKcoinPrice() ? coins.kCoin : coins.gCoin) = -goods.buyCoin * count;
    } else if (tradeType != TRADE_USE) {
        return std::nullopt;
    }
    return coins;
}

std::optional<GoodsTrade::Coins> GoodsTrade::apply(const std::string& goodsType, const std::string& goodsId,
                                                   const std::string& tradeType, int count) {
    auto coins = price(goodsType, goodsId, tradeType, count);
    if (!coins) {
        return std::nullopt;
    }
    if (tradeType == TRADE_SELL) {
        Storage::updateStorageCount(goodsType, goodsId, -count);
    } else if (tradeType == TRADE_BUY) {
        Storage::updateStorageCount(goodsType, goodsId, count);
    }
    return coins;
}

} // namespace tabby
