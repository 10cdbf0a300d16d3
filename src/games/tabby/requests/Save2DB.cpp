/*
 * Turns game changes into form fields for PHP scripts and acts on the answers. A save method
 * starts from commonFields, adds its own fields and goes through sendPlain to send; the answer
 * reaches handleAnswer, where parseResultCode ends the session on any code but success. The
 * version check and the binding use send with a continuation, while the friends request and the
 * Kcoin grant set up their own listeners because they read more of the answer. Identity, session
 * and balances are read from shared state at the moment of the call, so that state must be current
 * first.
 */
#include "games/tabby/requests/Save2DB.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/GameTime.h"
#include "games/tabby/dao/GoodsTrade.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/requests/RequestFailure.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiMessage.h"
#include "platform/time/Clock.h"
#include "util/files/DebugLog.h"
#include "util/net/TulaXml.h"
#include "util/net/XmlAnswer.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace tabby {

using util::TulaXml;

namespace {

// Appends fields in the order they are written, in the value forms of the wire.
class Fields {
public:
    // `start` lets a method continue a list that commonFields has already begun, so the shared
    // fields stay in front.
    explicit Fields(platform::FormFields start = {}) : fields_(std::move(start)) {}
    Fields& add(const char* name, std::string value) {
        fields_.emplace_back(name, std::move(value));
        return *this;
    }
    Fields& add(const char* name, const char* value) { return add(name, std::string(value)); }
    Fields& add(const char* name, int value) { return add(name, std::to_string(value)); }
    Fields& flag(const char* name, bool value) { return add(name, std::string(value ? "1" : "0")); }
    Fields& time(const char* name, const std::optional<std::int64_t>& ms) {
        return add(name, GameTime::formatFields(ms));
    }
    // Moves the list out, so this has to be the last call made on a Fields object.
    platform::FormFields take() { return std::move(fields_); }

private:
    platform::FormFields fields_;
};

// Without an own player the text is empty, but the fbid field is still sent and keeps its place at
// the front of the common fields.
std::string ownFbid() {
    return Player::myPlayer ? Player::myPlayer->fbid : std::string();
}

// Colour values are kept as reals by the rules; the wire takes integers.
std::string colorText(double value) {
    // Rounds to the nearest integer with halves away from zero: 2.4 gives "2", 2.5 gives "3" and
    // -2.5 gives "-3".
    return std::to_string(std::llround(value));
}

// Names and values are paired by index alone, so NAMES must keep the order that
// AttributeColors::at uses. A cat without colours sends the values of a default AttributeColors,
// so the fields are present either way.
void addColors(Fields& f, const Cat& cat) {
    static const char* const NAMES[AttributeColors::COUNT] = {"color_red",    "color_pink",  "color_orange",
                                                              "color_yellow", "color_green", "color_black",
                                                              "color_blue",   "color_purple"};
    const AttributeColors colors = cat.colors.value_or(AttributeColors{});
    for (int i = 0; i < AttributeColors::COUNT; ++i) {
        f.add(NAMES[i], colorText(colors.at(i)));
    }
}

void addCat(Fields& f, const Cat& cat) {
    f.add("catSerial", cat.serial).add("catid", cat.catid).add("phase", cat.phase).add("room", cat.room);
    f.add("fullship", cat.fullship);
}

// The common fields without the platform tag, for the scripts that do not take one.
platform::FormFields fourCommonFields() {
    // Takes off the last entry, which works because commonFields adds os last. A field added after
    // os there would be dropped here in its place.
    platform::FormFields f = Save2DB::commonFields();
    f.pop_back();
    return f;
}

// Empties `f` through take, so the caller's field list is used up afterwards. No continuation is
// passed: a plain save has nothing waiting for its answer.
void sendPlain(const char* script, Fields& f) {
    Save2DB::send(script, f.take(), Save2DB::Handling::Plain);
}

// Litter requests mean nothing before the cat has hatched.
bool litterCat(const Cat* cat) {
    // The null test comes first, so a true result also tells the caller that the pointer may be
    // dereferenced.
    return cat && cat->phase >= Cat::CAT_PHASE_CHILD_PURE;
}

// The amounts are differences, not new totals. Exactly one branch applies them: calling the hook
// and the player both would count the change twice, since the hook ends in Player::changeCoins
// itself. With neither present nothing changes.
void changeCoins(int gCoin, int kCoin) {
    if (Save2DB::updatePlayerCoin) {
        Save2DB::updatePlayerCoin(gCoin, kCoin);
    } else if (Player::myPlayer) {
        Player::myPlayer->changeCoins(gCoin, kCoin);
    }
}

// Shared end of every request made by send. The result code is applied first for all handlings;
// only a success under Version or Bind goes on to the continuation, so a refused version or
// binding leaves its caller waiting behind the logout message.
void handleAnswer(TulaXml& request, const std::string& text, Save2DB::Handling handling,
                  const std::shared_ptr<std::function<void()>>& continuation) {
    std::string error;
    auto answer = util::XmlAnswer::read(text, &error);
    if (!answer) {
        // An answer nothing can be read from leaves the session where no code could take it:
        // it ends as a transfer that failed does, or the player waits under the overlay forever.
        Save2DB::networkFailure(request, error);
        return;
    }
    const std::string code = answer->resultCode();
    Save2DB::parseResultCode(code, answer->descript(), answer->link());
    if (code == Save2DB::CODE_SUCCESS && handling != Save2DB::Handling::Plain) {
        if (handling == Save2DB::Handling::Bind) {
            const pugi::xml_node root = answer->root();
            if (auto player = Player::myPlayer) {
                // The answer's totals replace the own balances instead of being added to them:
                // with 300 held and 500 in the answer, the player has 500. A missing or
                // non-numeric element reads as 0.
                player->gameCoin = root.child("gameCoin").text().as_int(0);
                player->kirakiraCoin = root.child("kirakira").text().as_int(0);
                if (Save2DB::refreshCoinBar) {
                    Save2DB::refreshCoinBar();
                }
            }
        }
        // Taken out before the call, so a continuation that leads to another answer of this
        // request (there is none, but a handler may be re-entered) cannot run it twice.
        std::function<void()> next = std::move(*continuation);
        *continuation = nullptr;
        // Calling an empty std::function throws, and this one is empty when the caller gave no
        // continuation or when it has already been taken.
        if (next) {
            next();
        }
    }
    // Reached for readable answers of any code. The unreadable path returns earlier because
    // networkFailure has already removed the listeners.
    request.removeAllListeners();
}

} // namespace

// The positions matter as well as the names: postFriends overwrites the first entry, taking it to
// be fbid, and fourCommonFields removes the last, taking it to be os.
platform::FormFields Save2DB::commonFields() {
    return Fields()
        .add("fbid", ownFbid())
        .add("sessionId", AssetManager::sessionId)
        .add("version", BaseParameters::Version)
        .add("lang", Global::lang)
        .add("os", OS)
        .take();
}

void Save2DB::parseResultCode(const std::string& resultCode, const std::string& descript, const std::string& link) {
    if (resultCode == CODE_SUCCESS) {
        return;
    }
    // Logout empties the display, so the message comes after it or it would be taken away.
    Global::logout();
    if (resultCode == CODE_RELOGIN) {
        RequestFailure::show(AllTag::SystemReloginSubject, AllTag::SystemReloginContent);
    } else if (resultCode == CODE_MAINTAIN) {
        RequestFailure::show(AllTag::SystemMaintainSubject, descript);
    } else if (resultCode == CODE_UPGRADE) {
        RequestFailure::show(AllTag::SystemUpgradeSubject, descript, {"L=" + link});
    } else {
        // Any code without a branch of its own ends up here, an empty one included. The player
        // gets the general connection message, so the log is where the actual code can be found.
        util::DebugLog::write("Save2DB: result code \"" + resultCode + "\"");
        RequestFailure::show(AllTag::SystemConnectFailSubject, AllTag::SystemConnectFailContent);
    }
}

void Save2DB::networkFailure(TulaXml& request, const std::string& error) {
    // The listeners go first, so a further event from the same request cannot log out and show the
    // message a second time.
    request.removeAllListeners();
    util::DebugLog::write("Save2DB: " + request.address() + ": " + error);
    Global::logout();
    RequestFailure::show(AllTag::SystemConnectFailSubject, AllTag::SystemConnectFailContent, {AllTag::MsgYes});
}

std::shared_ptr<TulaXml> Save2DB::send(const std::string& script, platform::FormFields fields, Handling handling,
                                       std::function<void()> continuation) {
    auto request = TulaXml::create(Global::pathData + script, false, std::move(fields));
    // Listeners are copyable functions, so the continuation sits behind a shared pointer. All
    // copies then see the same one, and emptying it in handleAnswer counts for each of them.
    auto next = std::make_shared<std::function<void()>>(std::move(continuation));
    request->addXmlListener(TulaXml::Event::Completed, [handling, next](TulaXml& r, const std::string& text) {
        handleAnswer(r, text, handling, next);
    });
    request->addXmlListener(TulaXml::Event::IoError, &Save2DB::networkFailure);
    request->addXmlListener(TulaXml::Event::NetworkError, &Save2DB::networkFailure);
    // Started only after all three listeners are in place, so no outcome can arrive unheard.
    request->loadRequest();
    return request;
}

// Builds its own short list instead of using commonFields, so the check carries neither an fbid
// nor a session id and can be made before there is a player.
void Save2DB::checkVersion(std::function<void()> continuation) {
    Fields f;
    f.add("version", BaseParameters::Version).add("lang", Global::lang).add("os", OS);
    send("version.php", f.take(), Handling::Version, std::move(continuation));
}

void Save2DB::bindMember(std::function<void()> continuation) {
    // Works on a copy. Without an own member a default Member fills the personal fields, so the
    // script still receives the full set of names.
    const Member member = Member::myMember ? *Member::myMember : Member{};
    Fields f;
    // The guest id from the settings goes out as fbid here, not the own player's id that
    // commonFields would supply; the account to bind to travels in bindingMode and bindingId. The
    // game's language is sent twice, as lang and gameLanguage, while locale is the member's own.
    f.add("version", BaseParameters::Version)
        .add("fbid", BaseSetting::guestId)
        .add("sessionId", AssetManager::sessionId)
        .add("lang", Global::lang)
        .add("os", OS)
        .add("fullname", member.fullname)
        .add("firstname", member.firstname)
        .add("lastname", member.lastname)
        .add("email", member.email)
        .add("gender", member.gender)
        .add("gameLanguage", Global::lang)
        .add("locale", member.fbLanguage)
        .add("location", member.location)
        .add("birthday", member.birthday)
        .add("bindingMode", BaseSetting::bindingMode)
        .add("bindingId", BaseSetting::bindingId);
    send("bind.php", f.take(), Handling::Bind, std::move(continuation));
}

// Null entries are skipped. Litters with the keys K1 and K2 give ["K1","K2"], and an empty list
// gives [], so the field holds a valid JSON array in either case.
std::string Save2DB::clickedJson(const std::vector<std::shared_ptr<RoomLitter>>& clicked) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& litter : clicked) {
        if (litter) {
            out.push_back(litter->key());
        }
    }
    return out.dump();
}

// Reports the price but does not charge it: no balance or storage changes here, so the purchase
// must already have been applied.
void Save2DB::addRoomBlock(const BaseItemGoods& goods, const Cat& cat) {
    Fields f(commonFields());
    f.add("itemType", goods.type).add("itemId", goods.id).add("buyCoinType", goods.buyCoinType);
    f.add("buyCoin", goods.buyCoin);
    addCat(f, cat);
    f.add("friendship", cat.friendship).add("interactWill", cat.interactWill);
    addColors(f, cat);
    f.add("videos", cat.videosField());
    sendPlain("RoomAddBlock.php", f);
}

void Save2DB::caculateRoomItem(const BaseItemGoods& goods, const Cat& cat, bool isTurning, const CatsAlbum* album) {
    Fields f(commonFields());
    f.add("itemType", goods.type).add("itemId", goods.id);
    addCat(f, cat);
    f.flag("isTurning", isTurning);
    // findDate is left out entirely when no album entry was found, so its presence is what tells
    // the script about a new one.
    if (album) {
        f.add("findDate", album->findDate);
    }
    f.time("eatLatestTime", cat.eatLatestTime);
    f.add("friendship", cat.friendship).add("interactWill", cat.interactWill);
    f.time("playLatestTime", cat.playLatestTime);
    f.add("mainColor", cat.mainColor);
    addColors(f, cat);
    f.add("videos", cat.videosField());
    sendPlain("RoomCaculateItem.php", f);
}

void Save2DB::addRoomItem(const BaseItemGoods& goods, const Room& room, const Cat& cat, const std::string& foodType,
                          const std::string& foodId) {
    Fields f(commonFields());
    f.add("itemType", goods.type).add("itemId", goods.id).add("room", room.serial);
    // The field named cat carries the cat's serial here, while the RoomToilet.php requests put the
    // catid under the same name. The two are not interchangeable.
    f.add("foodType", foodType).add("foodId", foodId).add("cat", cat.serial).add("fullship", cat.fullship);
    // An end time is sent only for a video, and only if the room has one; food leaves the field
    // out even when a video is still running in the room.
    if (goods.type == BaseItem::ITEM_TYPE_VIDEO && room.videoEndTime) {
        f.time("videoEndTime", room.videoEndTime);
    }
    sendPlain("RoomAddItem.php", f);
}

void Save2DB::updateToilet(const Room& room, const Cat* cat, const std::string& itemType, const std::string& itemId) {
    // Must stay ahead of the field list, because `cat` is dereferenced there without another test.
    if (!litterCat(cat)) {
        return;
    }
    Fields f(commonFields());
    f.add("room", room.serial).add("cat", cat->catid).add("litters", room.littersJson());
    f.add("itemType", itemType).add("itemId", itemId);
    sendPlain("RoomToilet.php", f);
}

// Uses the same script as updateToilet, but sends `clicked` in place of itemType and itemId. The
// litters field is taken from the room as it is now, so the picked-up litters should be gone from
// it before the call.
void Save2DB::updateToiletBack(const Room& room, const Cat* cat,
                               const std::vector<std::shared_ptr<RoomLitter>>& clicked) {
    if (!litterCat(cat)) {
        return;
    }
    Fields f(commonFields());
    f.add("room", room.serial).add("cat", cat->catid).add("litters", room.littersJson());
    f.add("clicked", clickedJson(clicked));
    sendPlain("RoomToilet.php", f);
}

// Sends the friendship value the cat holds, not the amount gained, so the cat has to be updated
// before this is called.
void Save2DB::addCatFriends(const Cat& cat) {
    Fields f(commonFields());
    f.add("serial", cat.serial).add("friendship", cat.friendship);
    sendPlain("RoomAddFriendship.php", f);
}

void Save2DB::updateCatName(int roomSerial, const Cat& cat) {
    Fields f(commonFields());
    f.add("room", roomSerial).add("catSerial", cat.serial).add("catName", cat.catName);
    sendPlain("UpdateCatInfo.php", f);
}

void Save2DB::sellCat(Room& room, const Cat& cat, int sellCoin) {
    // Decided once and used twice, so the food returned to the storage and the food reported to
    // the server cannot disagree. An empty bowl or eaten food gives nothing back and leaves out
    // both food fields.
    const bool foodBack = !room.food.empty() && !room.isFoodEaten;
    if (foodBack) {
        Storage::updateStorageCount(BaseItem::ITEM_TYPE_FOOD, room.food, 1);
    }
    Fields f(commonFields());
    f.add("leaderRoom", Player::myPlayer ? Player::myPlayer->leaderRoom : 0);
    f.add("sellCoin", sellCoin).add("serial", cat.serial).add("catid", cat.catid).add("room", room.serial);
    if (foodBack) {
        f.add("foodType", BaseItem::ITEM_TYPE_FOOD).add("foodId", room.food);
    }
    sendPlain("SellCat.php", f);
}

void Save2DB::speedUpVideo(int roomSerial, int kirakira) {
    Fields f(commonFields());
    f.add("room", roomSerial).add("kirakira", kirakira);
    sendPlain("VideoSpeedUp.php", f);
}

void Save2DB::findGameCoin(int gameCoin, int clickTimes) {
    Fields f(commonFields());
    f.add("gameCoin", gameCoin).add("clickTimes", clickTimes);
    sendPlain("FindCoin.php", f);
}

bool Save2DB::friendsDue(bool first, const std::optional<std::int64_t>& stamp, std::int64_t now) {
    if (first || !stamp) {
        return true;
    }
    // The distance is taken in either direction and compared strictly. With a stamp of 1000000, a
    // now of 1600000 is a gap of exactly 600000 and not yet due, 1600001 is due, and a clock set
    // back to 300000 gives 700000 and is due too.
    const std::int64_t gap = now > *stamp ? now - *stamp : *stamp - now;
    return gap > FRIENDS_REFRESH_MS;
}

void Save2DB::postFriends(bool first, const std::string& friends, int total, int appUser,
                          std::function<void()> continuation) {
    // The fbid field and the friend list both depend on the own member, so without one nothing is
    // sent and the continuation is not run either.
    if (!Member::myMember) {
        util::DebugLog::write("Save2DB: friends.php without an own member");
        return;
    }
    const std::int64_t now = platform::Clock::device().nowMs();
    if (!friendsDue(first, Global::lasterGetFriend, now)) {
        if (continuation) {
            continuation();
        }
        return;
    }
    // Stamped when the request is sent, not when it is answered. A non-first call made soon after
    // therefore runs its continuation at once, even if this request is still under way or has
    // failed.
    Global::lasterGetFriend = now;
    platform::FormFields common = commonFields();
    // Puts the member's fbid in place of the player's. This relies on fbid being the first of the
    // common fields.
    common.front().second = Member::myMember->fbid;
    Fields f(std::move(common));
    f.add("bindingMode", BaseSetting::bindingMode).add("bindingId", BaseSetting::bindingId);
    f.add("act", first ? "first" : "second").add("total", total).add("appUser", appUser).add("friends", friends);
    auto request = TulaXml::create(Global::pathData + "friends.php", false, f.take());
    auto next = std::make_shared<std::function<void()>>(std::move(continuation));
    request->addXmlListener(TulaXml::Event::Completed, [next](TulaXml& r, const std::string& text) {
        r.removeAllListeners();
        std::string error;
        auto answer = util::XmlAnswer::read(text, &error);
        if (!answer) {
            util::DebugLog::write("Save2DB: friends.php: " + error);
            return;
        }
        const std::string code = answer->resultCode();
        if (code != CODE_SUCCESS) {
            parseResultCode(code, answer->descript(), answer->link());
            return;
        }
        const pugi::xml_node root = answer->root();
        const std::string failed = Member::loadFriends(root.child("Friends"));
        // A non-empty text from loadFriends is shown as a loading status but does not stop the
        // flow: the visited marks are still read and the continuation still runs.
        if (!failed.empty()) {
            GuiLoading::loadingStatus("Error..." + failed);
        }
        Player::loadDailyVisited(root.child("VisitedHost"));
        // Emptied before it is run, as in handleAnswer. The failure path shares the same `next`,
        // so whichever path gets there first uses it up.
        std::function<void()> run = std::move(*next);
        *next = nullptr;
        if (run) {
            run();
        }
    });
    // The friends screen opens with the friends known so far; the session goes on.
    auto failure = [next](TulaXml& r, const std::string& error) {
        r.removeAllListeners();
        util::DebugLog::write("Save2DB: friends.php: " + error);
        GuiLoading::endLoading();
        // Holds `next` by value, which keeps the continuation alive until the button is pressed,
        // although the request's listeners are already gone by then. The button number is ignored.
        auto resume = [next](int) {
            std::function<void()> run = std::move(*next);
            *next = nullptr;
            if (run) {
                run();
            }
        };
        // Without a message box there is no button to wait for, so the continuation is run
        // straight away and the flow cannot stall.
        if (Global::uiMessage) {
            Global::uiMessage->openGui(AllTag::SystemConnectFailSubject, AllTag::SystemConnectFailContent,
                                       {AllTag::MsgYes}, resume);
        } else {
            resume(0);
        }
    };
    request->addXmlListener(TulaXml::Event::IoError, failure);
    request->addXmlListener(TulaXml::Event::NetworkError, failure);
    request->loadRequest();
}

void Save2DB::visitFriend(const std::string& roomHost, const std::string& gift, const std::string& reward) {
    Fields f(commonFields());
    f.add("roomHost", roomHost).add("gift", gift).add("reward", reward);
    sendPlain("VisitFriend.php", f);
}

void Save2DB::getVisitGift(const std::string& visitor, const std::string& giftType, const std::string& giftId,
                           int catSerial, int friendship) {
    Fields f(commonFields());
    f.add("visitor", visitor).add("giftType", giftType).add("giftId", giftId).add("catSerial", catSerial);
    f.add("friendship", friendship);
    sendPlain("VisitGift.php", f);
}

void Save2DB::tradeGoods(const std::string& goodsType, const std::string& goodsId, const std::string& tradeType,
                         int count) {
    // Changes the storage and yields the coin differences, so it must come before changeCoins. The
    // same differences are then sent: a result of gCoin -50 and kCoin 0 is applied to the balances
    // and goes out as those two numbers. No result means no coin change and no request.
    const auto coins = GoodsTrade::apply(goodsType, goodsId, tradeType, count);
    if (!coins) {
        util::DebugLog::write("Save2DB.tradeGoods: no goods " + goodsType + goodsId + " to " + tradeType +
                              "; nothing traded");
        return;
    }
    changeCoins(coins->gCoin, coins->kCoin);
    Fields f(commonFields());
    f.add("goodsType", goodsType).add("goodsId", goodsId).add("tradeType", tradeType);
    f.add("gCoin", coins->gCoin).add("kCoin", coins->kCoin).add("cnt", count);
    sendPlain("TradeGoods.php", f);
}

// Sends the common fields without os, followed by the whole list of changes as one JSON field, so
// a composition goes out as a single request.
void Save2DB::composeTrade(const std::vector<BaseCompose::Change>& items) {
    Fields f(fourCommonFields());
    f.add("items", BaseCompose::changesJson(items));
    sendPlain("ComposeTrade.php", f);
}

void Save2DB::addRoom(const BaseRoom& baseRoom) {
    // Serial of the last room in the player's list, or 0 without a player or rooms. With serials
    // 1, 2 and 5 it is 5, so the new room must be appended before this call for its own serial to
    // be sent.
    int lastSerial = 0;
    if (Player::myPlayer && !Player::myPlayer->arryRooms.empty()) {
        lastSerial = Player::myPlayer->arryRooms.back()->serial;
    }
    Fields f(commonFields());
    f.add("unlockType", baseRoom.type).add("unlockId", baseRoom.id).add("coinType", baseRoom.buyCoinType);
    f.add("buyCoin", baseRoom.buyCoin).add("unlockSerial", baseRoom.unlockSerial).add("roomSerialId", lastSerial);
    sendPlain("RoomAdd.php", f);
}

void Save2DB::updateLeaderRoom() {
    Fields f(commonFields());
    // PlayerInfoUpdate.php also serves addMemberCoinDate; updateType tells the two kinds of update
    // apart, so each must keep its own value.
    f.add("leaderRoom", Player::myPlayer ? Player::myPlayer->leaderRoom : 0).add("updateType", "leaderRoom");
    sendPlain("PlayerInfoUpdate.php", f);
}

void Save2DB::addMemberCoinDate(int gCoin, int kCoin) {
    Fields f(commonFields());
    f.add("updateType", "coinUpdate").add("gCoin", gCoin).add("kCoin", kCoin);
    sendPlain("PlayerInfoUpdate.php", f);
}

void Save2DB::addPayLogs(const std::string& status, const std::string& itemId, const std::string& coinType,
                         const std::string& price) {
    // The platform goes out under the name platform here, which is why the list starts without os.
    // Both balances are read at this moment, so a step that changes coins must do so before it is
    // logged.
    Fields f(fourCommonFields());
    f.add("platform", OS).add("itemID", itemId).add("coinType", coinType).add("price", price).add("status", status);
    f.add("kcoin", Player::myPlayer ? Player::myPlayer->kirakiraCoin : 0);
    f.add("gcoin", Player::myPlayer ? Player::myPlayer->gameCoin : 0);
    sendPlain("PayLogs.php", f);
}

void Save2DB::askKcoinGrant(std::function<void(int granted, const std::string& message)> answered) {
    // Does not use send, whose continuation takes no arguments and so could not receive the
    // granted number or the server's text.
    auto request = TulaXml::create(Global::pathData + "KcoinGrant.php", false, commonFields());
    request->addXmlListener(TulaXml::Event::Completed, [answered](TulaXml& r, const std::string& text) {
        std::string error;
        auto answer = util::XmlAnswer::read(text, &error);
        if (!answer) {
            Save2DB::networkFailure(r, error);
            return;
        }
        const std::string code = answer->resultCode();
        Save2DB::parseResultCode(code, answer->descript(), answer->link());
        if (code == CODE_SUCCESS) {
            // A missing, unreadable or negative number counts as 0, so an answer can add Kcoin but
            // not take them away: 20 credits 20, while -5 credits nothing.
            const int granted = std::max(0, answer->root().child("kirakira").text().as_int(0));
            if (granted > 0) {
                changeCoins(0, granted);
            }
            // Called after the balance has changed, and also for a grant of 0, so the caller can
            // show the server's reason. For other codes it is not called, since the session has
            // ended by then.
            if (answered) {
                answered(granted, answer->descript());
            }
        }
        r.removeAllListeners();
    });
    request->addXmlListener(TulaXml::Event::IoError, &Save2DB::networkFailure);
    request->addXmlListener(TulaXml::Event::NetworkError, &Save2DB::networkFailure);
    request->loadRequest();
}

} // namespace tabby
