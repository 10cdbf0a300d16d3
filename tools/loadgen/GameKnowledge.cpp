#include "GameKnowledge.h"

#include "server/rules/GameTables.h"

#include <charconv>

namespace loadgen {

namespace {

std::string shortest(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

} // namespace

GameKnowledge GameKnowledge::load(const std::string& appDir) {
    server::GameTables tables = server::GameTables::load(appDir);
    GameKnowledge out;
    for (const auto& entry : tables.catalogue().items) {
        if (!entry->isGoods())
            continue;
        const auto& item = static_cast<const tabby::BaseItemGoods&>(*entry);
        // The cheapest block that can be bought: a new guest's own block is of the same kind
        // when the start kit holds it, and otherwise it can be paid for.
        if (item.type == "B" && item.isBuy && (!out.block || item.buyCoin < out.block->buyCoin)) {
            Block b;
            b.id = item.id;
            b.buyCoinType = item.buyCoinType;
            b.buyCoin = item.buyCoin;
            b.fullship = item.fullship;
            b.friendship = item.friendship;
            const auto& c = item.colors;
            b.colorFields = {{"color_red", shortest(c.red)},       {"color_pink", shortest(c.pink)},
                             {"color_orange", shortest(c.orange)}, {"color_yellow", shortest(c.yellow)},
                             {"color_green", shortest(c.green)},   {"color_black", shortest(c.black)},
                             {"color_blue", shortest(c.blue)},     {"color_purple", shortest(c.purple)}};
            std::string json = "[";
            const tabby::VideoMap videos = item.arrayVideos.value_or(tabby::VideoMap{});
            for (const auto& [key, value] : videos.entries()) {
                if (json.size() > 1)
                    json += ",";
                json += "{\"key\":\"" + key + "\", \"value\":" + std::to_string(value) + "}";
            }
            b.videosJson = json + "]";
            out.block = b;
        }
        // Cheap Gcoin goods that sell back: a purchase and a sale that the checks accept.
        if (item.type == "F" && item.isBuy && item.isSell && item.buyCoinType != "K" && item.buyCoin > 0 &&
            (!out.goods || item.buyCoin < out.goods->buyCoin))
            out.goods = Goods{item.type, item.id, item.buyCoin, item.sellCoin};
    }
    return out;
}

} // namespace loadgen
