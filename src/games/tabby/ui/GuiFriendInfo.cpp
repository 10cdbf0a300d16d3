/*
 * Builds one card from a symbol chosen by whether a member is given, keeps it filled and opens a
 * visit from it. update sets text, picture, star and cat figure, but loads picture and figure just
 * once; release drops both, so a later update can load them again. A visit closes the friends
 * screen, which releases this very card before the room screen takes over. The endless swing of
 * the picture marks a friend not yet visited today.
 */
#include "games/tabby/ui/GuiFriendInfo.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/ui/GuiColors.h"
#include "games/tabby/ui/GuiFriends.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "games/tabby/util/TulaHttpLoader.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"

#include <nlohmann/json.hpp>

namespace tabby {

using platform::Tween;

namespace {

const char* const SCREEN = "GuiFriendInfo";
const float KITTEN_SCALE = 0.65f;
const float ADULT_SCALE = 0.4f;

} // namespace

GuiFriendInfo::GuiFriendInfo(std::shared_ptr<Member> member) {
    const bool invite = !member;
    setName(invite ? "McFriendUnKnow" : "McFriend");
    asset_ = util::SymbolLibrary::main().createOrEmpty(invite ? "McFriendUnKnow" : "McFriend");
    addChild(asset_);
    setMouseChildren(false);
    // An invitation card is complete after its language frame; update is not run, so its picture
    // and figure pointers stay null, which release allows for.
    if (invite) {
        if (auto text = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, "_mcTxtInvite"))) {
            ScreenKit::showLanguageFrame(*text);
        }
        return;
    }
    update(member);
}

GuiFriendInfo::~GuiFriendInfo() {
    release();
}

void GuiFriendInfo::update(const std::shared_ptr<Member>& member) {
    member_ = member;
    if (!member_) {
        return;
    }
    ScreenKit::part<platform::TextField>(*asset_, "_txtName", SCREEN)->setText(member_->firstname);
    mcPic_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcPic", SCREEN);
    const auto& player = member_->player;
    // The player's own picture wins; the member's is the fallback when there is no player or the
    // player's is empty. Once a loader exists, a later update keeps the first picture.
    const std::string picture = player && !player->smallPic.empty() ? player->smallPic : member_->smallPic;
    if (!picture.empty() && !picLoader_) {
        picLoader_ = std::make_unique<TulaHttpLoader>(picture);
        const auto& ldr = picLoader_->Ldr();
        ldr->setScaleX(1.2f);
        ldr->setScaleY(1.2f);
        ScreenKit::part<platform::Sprite>(*mcPic_, "_mcDemo", SCREEN)->addChild(ldr);
    }
    auto count = ScreenKit::part<platform::TextField>(*asset_, "_txtCatCount", SCREEN);
    count->setText(std::to_string(player ? player->catsCount : 0));
    TulaEmbedFonts::setFontEmbed(*count, "Ba93");

    stars_ = 0;
    // The first cat in the list stands for the friend. Without a cat or a known kind stars_ stays
    // 0 and the loop below hides all four clips; difficulty 3 shows _mcStar_3 alone.
    const auto cat = player && !player->arryCats.empty() ? player->arryCats.front() : nullptr;
    if (cat) {
        if (const auto kind = BaseCat::getBaseCatByCode(cat->catid)) {
            stars_ = kind->difficulty;
        }
    }
    for (int i = 1; i <= 4; ++i) {
        ScreenKit::part<platform::MovieClip>(*asset_, "_mcStar_" + std::to_string(i), SCREEN)->setVisible(i == stars_);
    }
    if (cat && !role_) {
        auto holder = ScreenKit::part<platform::Sprite>(*asset_, "_mcCat", SCREEN);
        role_ = std::make_shared<RoleSprite>();
        role_->setScaleX(KITTEN_SCALE);
        role_->setScaleY(KITTEN_SCALE);
        // The picture may arrive after release has dropped the figure, and a strong pointer in the
        // figure's own callback could keep it alive, so the callback holds it weakly.
        std::weak_ptr<RoleSprite> weak = role_;
        const bool adult = cat->phase == Cat::CAT_PHASE_ADULD_NORMAL || cat->phase == Cat::CAT_PHASE_ADULD_CHANGE;
        // The figure starts at the kitten scale of 0.65; an adult goes to 0.4 when its picture has
        // loaded.
        role_->loadPicture(cat->catid, [weak, adult] {
            if (auto figure = weak.lock(); figure && adult) {
                figure->setScaleX(ADULT_SCALE);
                figure->setScaleY(ADULT_SCALE);
            }
        });
        if (Global::uiColors) {
            Global::uiColors->updateCatColor(cat.get(), role_.get());
        }
        holder->addChild(role_);
    }
    // The picture returns to rest first, so a repeated update does not lay a second swing over the
    // first and a friend visited in the meantime hangs straight.
    Tween::killTweensOf(mcPic_.get());
    mcPic_->setRotation(0);
    swinging_ = player && !player->isDailyVisited;
    if (swinging_) {
        mcPic_->setRotation(static_cast<float>(-SWING_DEGREES));
        // From -15 the tween runs to 15 in 1.5 seconds, and yoyo with endless repeat carries it
        // back and forth until it is killed.
        Tween::to(mcPic_, SWING_SECONDS).rotation(SWING_DEGREES).ease(platform::Ease::Linear).yoyo().repeat(-1);
    }
}

void GuiFriendInfo::pop(float scale, float dx, float dy) {
    // The clip jumps to the given scale and offset, then eases back to scale 1 at 0, 0. Killing
    // the running tween lets a later pop replace an earlier one, as when visitFriend pops right
    // after clickFriend.
    Tween::killTweensOf(asset_.get());
    asset_->setScaleX(scale);
    asset_->setScaleY(scale);
    asset_->setX(dx);
    asset_->setY(dy);
    Tween::to(asset_, 0.3).scaleX(1).scaleY(1).x(0).y(0);
}

void GuiFriendInfo::visitFriend() {
    pop(1.05f, 0, -10);
    const auto player = member_ ? member_->player : nullptr;
    if (!player || player->arryCats.empty()) {
        if (Global::uiMessage) {
            Global::uiMessage->openGui(AllTag::VisitNoSubject, AllTag::VisitNoContent, {"OK"});
        }
        return;
    }
    // A friend with a cat but no rooms gets a random one made from leaderRoom; it stays in the
    // player's list for later visits.
    if (player->arryRooms.empty()) {
        player->arryRooms.push_back(Room::createRandomRoom(player->leaderRoom));
    }
    if (!Global::uiRoom) {
        util::DebugLog::write("GuiFriendInfo: no room screen to visit in");
        return;
    }
    // The room screen's init replaces the friends screen's cards; leave first.
    if (Global::uiFriend) {
        // closeGui releases this card and drops it from the screen's list, so the steps after it
        // rely on the local player and not on the card's fields.
        Global::uiFriend->closeGui();
    }
    // The back button's way home, and what lets the friend's cat run its loop.
    GuiMenu::setPage("FriendRoom");
    Global::uiRoom->init(player, player->leaderRoom);
}

void GuiFriendInfo::release() {
    // The pointers are tested because this runs from the friends screen's release and again from
    // the destructor, and because an invitation card has neither picture nor figure.
    if (mcPic_) {
        Tween::killTweensOf(mcPic_.get());
    }
    if (asset_) {
        Tween::killTweensOf(asset_.get());
    }
    if (picLoader_) {
        picLoader_->release();
        picLoader_.reset();
    }
    if (role_) {
        role_->release();
        role_.reset();
    }
    swinging_ = false;
}

void GuiFriendInfo::writeState(nlohmann::json& out) const {
    if (!member_) {
        out = {{"kind", "invite"}};
        return;
    }
    const auto& player = member_->player;
    out = {{"kind", "friend"},
           {"name", member_->firstname},
           {"catsCount", player ? player->catsCount : 0},
           {"stars", stars_},
           {"hasCat", player && !player->arryCats.empty()},
           {"visitedToday", player && player->isDailyVisited},
           {"swinging", swinging_}};
}

} // namespace tabby
