#pragma once

// Shared set-up of the model tests: every static list emptied, the tuning values at the
// table's defaults, a game clock the test moves by hand and a random source whose draws the
// test lists.

#include "games/tabby/dao/AttributeColors.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseCompose.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/BaseShopGoods.h"
#include "games/tabby/dao/BaseToilet.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/ColorPalette.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/GameTime.h"
#include "games/tabby/dao/GoodsTrade.h"
#include "games/tabby/dao/LoginSections.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/ModelStatics.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/RoomsUnlockLogs.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/dao/VisitGift.h"
#include "util/files/DebugLog.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tabby::test {

// Draws come from a list the test gives; past its end every draw is 0.
class ScriptedRandom final : public GameRandom {
public:
    std::deque<int> draws;
    std::vector<int> asked; // the n of every draw, in order
    int nextBelow(int n) override {
        asked.push_back(n);
        if (draws.empty()) {
            return 0;
        }
        int v = draws.front();
        draws.pop_front();
        return n > 0 ? v % n : 0;
    }
};

// A parsed fixture that keeps its document alive.
struct Xml {
    pugi::xml_document doc;
    explicit Xml(const std::string& text) { EXPECT_TRUE(doc.load_string(text.c_str())) << text; }
    pugi::xml_node root() const { return doc.document_element(); }
};

inline void clearModel() {
    ModelStatics::clearAll();
}

class ModelTest : public ::testing::Test {
protected:
    static constexpr std::int64_t T0 = 1'700'000'000'000; // a fixed instant; tests count from it
    std::int64_t now = T0;
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::vector<std::string> logLines;

    void SetUp() override {
        clearModel();
        previousRandom_ = GameRandom::setSource(random);
        previousTime_ = GameTime::setSource([this] { return now; });
        previousLog_ = util::DebugLog::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        GameRandom::setSource(previousRandom_);
        GameTime::setSource(previousTime_);
        util::DebugLog::setSink(previousLog_);
        clearModel();
    }

    bool logged(std::string_view part) const {
        for (const auto& l : logLines) {
            if (l.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static std::shared_ptr<BaseItemGoods> goods(const std::string& type, const std::string& id,
                                                AttributeColors colors = {}, int fullship = 0, int friendship = 0,
                                                int interactWill = 0) {
        auto g = std::make_shared<BaseItemGoods>();
        g->type = type;
        g->id = id;
        g->colors = colors;
        g->fullship = fullship;
        g->friendship = friendship;
        g->interactWill = interactWill;
        return g;
    }

    static AttributeColors colors(std::initializer_list<std::pair<const char*, double>> values) {
        AttributeColors c;
        for (const auto& [name, v] : values) {
            c.at(AttributeColors::indexOf(name)) = v;
        }
        return c;
    }

    // The own player with the given id, made the way the login makes it.
    std::shared_ptr<Player> ownPlayer(const std::string& fbid = "guest1") {
        Xml member("<Member><fbid>" + fbid + "</fbid><gameCoin>100</gameCoin></Member>");
        return Player::loadData(true, member.root());
    }

private:
    std::shared_ptr<GameRandom> previousRandom_;
    GameTime::Source previousTime_;
    util::DebugLog::Sink previousLog_;
};

} // namespace tabby::test
