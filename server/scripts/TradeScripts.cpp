// The saves of the shop, the storage and the compose screen.

#include "games/tabby/dao/GoodsTrade.h"
#include "server/core/Refusal.h"
#include "server/core/XmlAnswer.h"
#include "server/rules/GameRules.h"
#include "server/rules/GameTables.h"
#include "server/scripts/CatFields.h"
#include "server/scripts/Scripts.h"
#include "server/scripts/Session.h"
#include "server/storage/Storage.h"
#include "server/storage/Tx.h"

#include <algorithm>
#include <climits>

namespace server {

namespace {

[[noreturn]] void refuse(const std::string& why) {
    throw Refusal(Refusal::REFUSED, why);
}

} // namespace

std::string tradeGoodsScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string type = form.text("goodsType", 4);
    std::string id = form.text("goodsId", 16);
    std::string trade = form.text("tradeType", 16);
    std::int64_t g = form.integer("gCoin", -1000000000000, 1000000000000);
    std::int64_t k = form.integer("kCoin", -1000000000000, 1000000000000);
    std::int64_t count = form.integer("cnt", 1, GameRules::ITEM_MAX_SIZE);
    // The client trades goods only: a component has no price it would send.
    const tabby::BaseItemGoods* item = context.tables.goods(type, id);
    if (!item) {
        refuse("trade of goods the tables do not hold");
    }
    // The coins the client must have sent for this trade.
    std::optional<tabby::GoodsTrade::Coins> want = tabby::GoodsTrade::price(*item, trade, static_cast<int>(count));
    if (!want) {
        throw Refusal(Refusal::BAD_REQUEST, "unknown tradeType");
    }
    if (trade == tabby::GoodsTrade::TRADE_SELL && !item->isSell) {
        refuse("goods that may not be sold");
    }
    if ((trade == tabby::GoodsTrade::TRADE_BUY || trade == tabby::GoodsTrade::TRADE_USE_BUY) && !item->isBuy) {
        refuse("goods that may not be bought");
    }
    if (g != want->gCoin || k != want->kCoin) {
        refuse("trade coins differ from the table's prices");
    }
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        if (trade == "sell") {
            if (tx.itemCount(account.pid, type, id) < count) {
                refuse("sale of goods the player does not own");
            }
            GameRules::changeStorage(tx, account.pid, type, id, -count);
        }
        std::int64_t payFor = count;
        if (trade == tabby::GoodsTrade::TRADE_BUY) {
            // What the storage cannot hold would be paid for and lost.
            if (tx.itemCount(account.pid, type, id) + count > GameRules::ITEM_MAX_SIZE) {
                refuse("purchase beyond what the storage holds");
            }
            GameRules::changeStorage(tx, account.pid, type, id, count);
        } else if (trade == tabby::GoodsTrade::TRADE_USE_BUY) {
            payFor -= GameRules::recordPurchase(tx, account.pid, type, id, count);
        }
        // The prices are whole multiples of the count (checked above).
        if (!tx.addCoins(account.pid, g / count * payFor, k / count * payFor)) {
            refuse("purchase beyond the balance");
        }
    });
    return XmlAnswer::success();
}

std::string composeTradeScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::vector<CatFields::ComposeItem> items = CatFields::composeItems(form);
    const CatFields::ComposeItem& product = items.back();
    if (product.isComponent || product.count != 1) {
        refuse("compose list does not end with one product");
    }
    const tabby::BaseCompose* recipe = context.tables.recipe(product.type, product.id);
    if (!recipe || recipe->vComponents.size() != items.size() - 1) {
        refuse("compose of a product without that recipe");
    }
    for (std::size_t i = 0; i < recipe->vComponents.size(); ++i) {
        const tabby::BaseComponent& need = recipe->vComponents[i];
        const CatFields::ComposeItem& used = items[i];
        if (!used.isComponent || used.type != need.type || used.id != need.id || used.count != -need.count) {
            refuse("compose ingredients differ from the recipe");
        }
    }
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        auto owned = [&](const std::string& t, const std::string& i) {
            return static_cast<int>(std::clamp<std::int64_t>(tx.itemCount(account.pid, t, i), 0, INT32_MAX));
        };
        if (recipe->getComposeNum(owned) < 1) {
            refuse("compose without the ingredients");
        }
        for (const tabby::BaseComponent& need : recipe->vComponents) {
            GameRules::changeStorage(tx, account.pid, need.type, need.id, -need.count);
        }
        GameRules::changeStorage(tx, account.pid, product.type, product.id, 1);
    });
    return XmlAnswer::success();
}

} // namespace server
