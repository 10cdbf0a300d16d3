// The saves of the shop, the storage and the compose screen.

#include "server/core/Refusal.h"
#include "server/core/XmlAnswer.h"
#include "server/rules/GameRules.h"
#include "server/rules/GameTables.h"
#include "server/scripts/CatFields.h"
#include "server/scripts/Scripts.h"
#include "server/scripts/Session.h"
#include "server/storage/Storage.h"
#include "server/storage/Tx.h"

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
    const GameTables::Item* item = context.tables.item(type, id);
    if (!item) {
        refuse("trade of goods the tables do not hold");
    }
    // The coins the client must have sent for this trade.
    std::int64_t wantG = 0, wantK = 0;
    if (trade == "sell") {
        if (!item->isSell) {
            refuse("goods that may not be sold");
        }
        wantG = item->sellCoin * count;
    } else if (trade == "buy" || trade == "useBuy") {
        if (!item->isBuy) {
            refuse("goods that may not be bought");
        }
        (item->buyCoinType == "K" ? wantK : wantG) = -item->buyCoin * count;
    } else if (trade != "use") {
        throw Refusal(Refusal::BAD_REQUEST, "unknown tradeType");
    }
    if (g != wantG || k != wantK) {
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
        if (!tx.addCoins(account.pid, g, k)) {
            refuse("purchase beyond the balance");
        }
        if (trade == "buy") {
            GameRules::changeStorage(tx, account.pid, type, id, count);
        } else if (trade == "useBuy") {
            GameRules::recordPurchase(tx, account.pid, type, id, count);
        }
    });
    return XmlAnswer("success").document();
}

std::string composeTradeScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::vector<CatFields::ComposeItem> items = CatFields::composeItems(form);
    const CatFields::ComposeItem& product = items.back();
    if (product.isComponent || product.count != 1) {
        refuse("compose list does not end with one product");
    }
    const GameTables::Recipe* recipe = context.tables.recipe(product.type, product.id);
    if (!recipe || recipe->components.size() != items.size() - 1) {
        refuse("compose of a product without that recipe");
    }
    for (std::size_t i = 0; i < recipe->components.size(); ++i) {
        const StorageItem& need = recipe->components[i];
        const CatFields::ComposeItem& used = items[i];
        if (!used.isComponent || used.type != need.type || used.id != need.id || used.count != -need.count) {
            refuse("compose ingredients differ from the recipe");
        }
    }
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        for (const StorageItem& need : recipe->components) {
            if (tx.itemCount(account.pid, need.type, need.id) < need.count) {
                refuse("compose without the ingredients");
            }
        }
        for (const StorageItem& need : recipe->components) {
            GameRules::changeStorage(tx, account.pid, need.type, need.id, -need.count);
        }
        GameRules::changeStorage(tx, account.pid, product.type, product.id, 1);
    });
    return XmlAnswer("success").document();
}

} // namespace server
