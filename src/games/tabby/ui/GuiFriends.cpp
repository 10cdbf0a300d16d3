/*
 * Fetches the friend list, lays it out as a strip of cards and passes taps on to a visit or an
 * invitation. openGui either builds from Member::allFriends at once or posts a friends request
 * whose continuation, completeFriendsData, builds and shows. With the social service bound, its
 * list first travels through TulaFacebook::sendFriends into that same request. The cards live from
 * buildCards to release, while the pager, the hit area and the count panel stay for the life of
 * the screen and are refitted at each opening.
 */
#include "games/tabby/ui/GuiFriends.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiFriendInfo.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiLoginUser.h"
#include "games/tabby/ui/GuiMainMenu.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/NavTop.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/TeachHook.h"
#include "games/tabby/util/PageState.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "games/tabby/util/TulaFacebook.h"
#include "games/tabby/util/UiPackage.h"
#include "games/tabby/util/social/FriendCodeDialog.h"
#include "games/tabby/util/social/ServerSocialClient.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"
#include "util/widgets/TulaPage.h"

#include <nlohmann/json.hpp>

namespace tabby {

using platform::Tween;

namespace {

const char* const SCREEN = "GuiFriends";

// This setting picks both the source of the friend list in openGui and what an invitation card
// does in clickInvite.
bool boundToService() {
    return BaseSetting::bindingMode == "facebook";
}

} // namespace

GuiFriends::GuiFriends() {
    setName("uiFriend");
    UiPackage::ensure("UiFriend", "Friends.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiFriend");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    if (auto title = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, "_mcTitle"))) {
        ScreenKit::showLanguageFrame(*title);
    }
    mcContent_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcContent", SCREEN);
    mcFriendNum_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcFriendNum", SCREEN);
    txtFriendNum_ = ScreenKit::part<platform::TextField>(*asset_, "_mcFriendNum/_txtFriendNum", SCREEN);
    friendNumX_ = mcFriendNum_->x();
    friendNumY_ = mcFriendNum_->y();
    TulaEmbedFonts::setFontEmbed(*txtFriendNum_, "Ba93");

    pageState_ = std::make_shared<PageState>();
    pageState_->setName("pageState");
    if (auto dots = ScreenKit::find(*asset_, "_mcPagePoint")) {
        pageState_->setX(dots->x());
        pageState_->setY(dots->y());
    }
    asset_->addChild(pageState_);

    hit_ = std::make_shared<platform::Shape>();
    hit_->setName("hitArea");
    hit_->setAlpha(0);
    mcContent_->addChild(hit_);
    // page_ is still null while the TulaPage constructor runs, so the callback tests it before
    // reading the index. Without a main sprite the strip itself is passed in its place.
    page_ = std::make_unique<util::TulaPage>(
        mcContent_, Global::spMain ? std::static_pointer_cast<platform::DisplayObject>(Global::spMain) : mcContent_,
        PAGE_WIDTH,
        [this] {
            if (page_) {
                pageState_->updatePageIndex(page_->PageIndex());
            }
        },
        0, platform::Point{HOME_X, HOME_Y}, MOVE_UNIT);
    page_->updatePage(0);
}

GuiFriends::~GuiFriends() {
    if (page_) {
        page_->release();
    }
}

void GuiFriends::openFriends() {
    if (!Global::uiFriend) {
        // The screen needs a shared_ptr owner before openGui runs, since that uses weak_from_this
        // and showScreen uses shared_from_this.
        Global::uiFriend = std::make_shared<GuiFriends>();
    }
    Global::uiFriend->openGui(false);
}

void GuiFriends::installDialog() {
    if (!TulaFacebook::facebook) {
        return;
    }
    // The dialog works with a ServerSocialClient; for another client, or none, the cast gives null
    // and nothing is installed.
    if (auto* client = dynamic_cast<ServerSocialClient*>(TulaFacebook::facebook->client())) {
        FriendCodeDialog::install(*client, [] {
            // A friendship made now shows at once, whatever the list's age.
            if (Global::uiFriend && Global::uiFriend->parent()) {
                Global::lasterGetFriend.reset();
                Global::uiFriend->openGui(false);
            }
        });
    }
}

void GuiFriends::openGui(bool isBack) {
    GuiMenu::setPage("UiFriend");
    try {
        release();
        if (isBack) {
            buildCards();
            showScreen();
            return;
        }
        GuiLoading::loadingStatus("Loading Your Friends...");
        // The answer may come after the screen is gone, and the static sendFriends keeps a copy of
        // done, so the screen is held weakly: a late answer then does nothing.
        std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
        auto done = [weak] {
            if (auto self = weak.lock()) {
                static_cast<GuiFriends*>(self.get())->completeFriendsData();
            }
        };
        // Set here and not at construction, where the screen has no owner to point back to yet
        // and the list the service sends would never reach the cards.
        TulaFacebook::sendFriends = [done](const std::string& friends, int total, int appUser) {
            Save2DB::postFriends(true, friends, total, appUser, done);
        };
        if (boundToService()) {
            if (!TulaFacebook::facebook) {
                TulaFacebook::facebook = std::make_shared<TulaFacebook>();
            }
            installDialog();
            auto& facebook = *TulaFacebook::facebook;
            // A session that is not open would never answer for its list.
            if (facebook.isSupported() && !facebook.isGottenFriends && facebook.client() &&
                facebook.client()->isSessionOpen()) {
                // The flag is set before the request, so later openings with the same TulaFacebook
                // take the else branch. The service's answer arrives in sendFriends, which posts
                // it with done and so ends in completeFriendsData.
                facebook.isGottenFriends = true;
                facebook.getFriendsFacebook();
            } else {
                Save2DB::postFriends(false, "", 1, 1, done);
            }
        } else {
            Save2DB::postFriends(true, "", 1, 1, done);
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("GuiFriends: openGui: ") + e.what());
    }
}

void GuiFriends::completeFriendsData() {
    GuiLoading::endLoading();
    // openGui has already released the cards, but two openings in a row can bring two answers;
    // without this the second would append its cards to the first set.
    release();
    buildCards();
    showScreen();
}

void GuiFriends::buildCards() {
    const auto& friends = Member::allFriends;
    txtFriendNum_->setText(std::to_string(friends.size()));
    for (std::size_t i = 0; i < friends.size(); ++i) {
        auto card = std::make_shared<GuiFriendInfo>(friends[i]);
        cards_.push_back(card);
    }
    // Filling stops at one page: 3 friends get 4 invitation cards, while 9 friends get none and
    // leave the second page partly empty. The count above is taken from the friends alone.
    while (cards_.size() < static_cast<std::size_t>(CARDS_PER_PAGE)) {
        cards_.push_back(std::make_shared<GuiFriendInfo>(nullptr));
    }
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const auto& card = cards_[i];
        // The pitch is 850 / 7, about 121.4, so the card with index 7 starts at 850, exactly where
        // the second page begins.
        card->setX(static_cast<float>(i) * CARD_WIDTH);
        card->setY(0);
        std::weak_ptr<GuiFriendInfo> weak = card;
        // The card owns this handler, so a strong pointer in it would keep the card alive for
        // ever. The locked copy c holds the card during the tap, which matters because a visit
        // ends in release and clears cards_ while the handler is still running.
        card->addEventListener(platform::MouseEvent::CLICK, [this, weak](platform::Event&) {
            auto c = weak.lock();
            if (!c) {
                return;
            }
            if (c->isInvite()) {
                clickInvite(c);
            } else {
                clickFriend(c);
            }
        });
        mcContent_->addChild(card);
    }
    // The hit area lies behind the cards, so a drag may start anywhere on the strip.
    auto& g = hit_->graphics();
    // The area is redrawn for each set of cards, since its width follows their number: 7 cards
    // give 850, 9 about 1093.
    g.clear();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, static_cast<float>(cards_.size()) * CARD_WIDTH, 364);
    g.endFill();
    hit_->setAlpha(0.001f);
    mcContent_->setChildIndex(hit_, 0);
}

void GuiFriends::showScreen() {
    // The player's own badge comes along into the screen, sliding in from the left.
    if (const auto& panel = Global::uiLoginUser) {
        Tween::killTweensOf(panel.get());
        // The menu's constants are positions outside this screen; the badge becomes a child here,
        // so the screen's own position is taken off to keep it in the same place.
        const float restX = GuiMenu::LOGIN_USER_X - x();
        panel->setX(restX - GuiMenu::LOGIN_USER_SLIDE);
        panel->setY(GuiMenu::LOGIN_USER_Y - y());
        panel->openGui();
        addChild(panel);
        Tween::to(panel, 0.8).x(restX);
    }
    // Rounds up to whole pages: 7 cards give 13 / 7 = 1 page, 8 cards give 14 / 7 = 2.
    const int pages = static_cast<int>((cards_.size() + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE);
    page_->updatePage(pages);
    pageState_->init(pages);
    // The pager is updated before its index is read, and the index is kept from going below 0 for
    // the page dots.
    pageState_->updatePageIndex(std::max(0, page_->PageIndex()));

    Tween::killTweensOf(this);
    // The screen turns transparent before it goes onto the pop-up stack, so it does not show at
    // full strength ahead of the fade.
    setAlpha(0);
    PopUp::open(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
    Tween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), 1.0)
        .alpha(1)
        .ease(platform::Ease::Elastic, platform::EaseDir::In);
    // The bar without its menu buttons, so no other screen opens over this one and outlives the
    // way back; the count panel rides on the bar, which takes it off at its next change.
    if (Global::uiMenu) {
        Global::uiMenu->changeStatus(2, true);
    }
    // This comes after changeStatus, because a change of the bar would take the panel off again.
    // The stored position is used since the panel's own may still be the one from an earlier
    // opening; if the bar does not take it, it goes back to its place in the art.
    if (!NavTop::lay(mcFriendNum_, x() + friendNumX_, y() + friendNumY_)) {
        mcFriendNum_->setX(friendNumX_);
        mcFriendNum_->setY(friendNumY_);
        asset_->addChild(mcFriendNum_);
    }
    // The cards rise from 500 below their place one after another, each starting 0.05 seconds
    // after the one before, so the seventh starts at 0.3 seconds.
    for (std::size_t k = 0; k < cards_.size(); ++k) {
        const auto& card = cards_[k];
        const float y = card->y();
        card->setY(y + 500);
        Tween::to(card, 0.3).y(y).delay(0.05 * static_cast<double>(k));
    }
    TeachHook::teachOnce(BaseSetting::TeachFriend, "TeachFriend");
}

void GuiFriends::clickFriend(const std::shared_ptr<GuiFriendInfo>& card) {
    // A press that moves the strip is a drag and must not open the friend it happens to end on.
    if (page_ && page_->ifMove()) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    card->pop(1.2f, -10, -30);
    card->visitFriend();
}

void GuiFriends::clickInvite(const std::shared_ptr<GuiFriendInfo>& card) {
    util::TulaSound::addSound("Click.mp3");
    card->pop(1.2f, -10, -30);
    if (boundToService() && TulaFacebook::facebook) {
        // Installed here as well because openGui(true), the way back from a room, returns before
        // it gets to installDialog.
        installDialog();
        TulaFacebook::facebook->inviteFriendsFacebook();
        return;
    }
    if (Global::uiMessage) {
        // The pressed button is handed on unchanged; confirmLogin decides what Cancel and OK lead
        // to.
        Global::uiMessage->openGui(AllTag::LoginFacebookSubject, AllTag::LoginFacebookContent1, {"Cancel", "OK"},
                                   [](int button) {
                                       if (Global::uiLoginUser) {
                                           Global::uiLoginUser->confirmLogin(button);
                                       }
                                   });
    }
}

void GuiFriends::release() {
    // The handlers go first, so a card on its way out takes no more taps, and its entrance tween
    // is killed because it would go on moving a removed card. The pager and the hit area stay for
    // the next buildCards.
    for (const auto& card : cards_) {
        card->removeEventListeners();
        card->release();
        Tween::killTweensOf(card.get());
        util::TulaDisplay::removeFromParent(card);
    }
    cards_.clear();
}

void GuiFriends::closeGui() {
    // The cards go before the screen leaves the stack, which also ends their swings; the screen
    // object itself stays in Global for the next opening.
    release();
    PopUp::close(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
}

void GuiFriends::writeState(nlohmann::json& out) const {
    // Having a parent counts as being shown, the same test the friend code dialog's callback uses
    // before it refreshes the list.
    out = {{"shown", parent() != nullptr}};
    out["friendNum"] = txtFriendNum_->text();
    nlohmann::json cards = nlohmann::json::array();
    for (const auto& card : cards_) {
        nlohmann::json c;
        card->writeState(c);
        cards.push_back(c);
    }
    out["cards"] = cards;
    out["pages"] = page_ ? page_->PageMax() : 0;
    out["pageIndex"] = page_ ? page_->PageIndex() : 0;
    out["friendCode"] = TulaFacebook::facebook ? TulaFacebook::facebook->ownFriendCode() : "";
}

} // namespace tabby
