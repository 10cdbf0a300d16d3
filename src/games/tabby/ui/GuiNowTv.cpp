/*
 * Shows a playing video with a running countdown and lets the player stop it or pay to finish it.
 * init takes the room, fills the screen and registers updateTime with the clock; the two click
 * methods put a question into the shared message box, whose callback hands the pressed position to
 * the answer methods. These write to the Room object that the room screen passed in, so a new end
 * time or a cleared video takes effect there too. messageMode_ tells updateTime which question is
 * open. The screen has to be owned by a shared_ptr before init, which calls shared_from_this.
 */
#include "games/tabby/ui/GuiNowTv.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiCatAbality.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "games/tabby/util/UiPackage.h"
#include "games/tabby/util/VideoIcons.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/sound/TulaSound.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiNowTv";
constexpr double FADE_SECONDS = 0.8;

} // namespace

GuiNowTv::GuiNowTv() {
    setName("uiNowTv");
    UiPackage::ensure("McVidStatues_Faith", "Icons.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiNowTv");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    if (auto title = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, "_mcTitle"))) {
        ScreenKit::showLanguageFrame(*title);
    }
    txtName_ = ScreenKit::part<platform::TextField>(*asset_, "_txtName", SCREEN);
    txtDescript_ = ScreenKit::part<platform::TextField>(*asset_, "_txtDescript", SCREEN);
    txtTime_ = ScreenKit::part<platform::TextField>(*asset_, "_txtTime", SCREEN);
    TulaEmbedFonts::setFontEmbed(*txtTime_, "Ba93");
    mcStopTv_ = ScreenKit::part<platform::MovieClip>(*asset_, "_McStopTv", SCREEN);
    mcPlay_ = ScreenKit::part<platform::MovieClip>(*mcStopTv_, "_mcPlay", SCREEN);
    ScreenKit::part<platform::MovieClip>(*asset_, "_mcTV", SCREEN)->gotoAndStop(1);
    btnSpeedUp_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnSpeedUp", SCREEN);
    btnStop_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnStop", SCREEN);
    mcAttrColor_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcAttrColor", SCREEN);
    mcAttrIconContent_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcAttrIconContent", SCREEN);
    // With their children closed to the mouse, the button clips themselves are the targets of a
    // click.
    for (const auto& button : {btnSpeedUp_, btnStop_}) {
        ScreenKit::showLanguageFrame(*button);
        button->setMouseChildren(false);
    }
    btnSpeedUp_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clickSpeedUp(); });
    btnStop_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clickStop(); });
}

GuiNowTv::~GuiNowTv() = default;

// Rounds up, so a started hour costs a full Kcoin: 3,600,000 ms cost 1, 3,600,001 ms cost 2 and
// 5,400,000 ms (an hour and a half) also cost 2.
int GuiNowTv::priceFor(double leftMs) {
    return leftMs <= 0 ? 0 : static_cast<int>(std::ceil(leftMs / costTime));
}

// Turns negative once the end time has passed; 0 also stands for no room or no running video.
double GuiNowTv::leftMs() const {
    if (!room_ || !room_->videoEndTime) {
        return 0;
    }
    return static_cast<double>(*room_->videoEndTime - SystemInfo::NowTime());
}

void GuiNowTv::init(const std::shared_ptr<Room>& room) {
    GuiMenu::setPage("NowTv");
    // Registered here, not at construction, where the screen is not yet shared.
    if (!refreshing_) {
        // The flag keeps a second init of this screen from registering the refresh twice, and the
        // weak pointer keeps the clock from holding the screen alive.
        refreshing_ = true;
        SystemInfo::addRefresh(SystemInfo::REFRESH_NOW_TV, [w = weak_from_this()] {
            if (auto self = w.lock()) {
                static_cast<GuiNowTv*>(self.get())->updateTime();
            }
        });
    }
    // mcStopTv_ is kept between visits, so the last video's picture has to be taken out here or it
    // would stay beside the new one.
    if (bmpVideo) {
        util::TulaDisplay::removeFromParent(bmpVideo);
        bmpVideo.reset();
    }
    room_ = room;
    messageMode_ = MESSAGE_NONE;
    txtName_->setText("");
    txtDescript_->setText("");
    txtTime_->setText("");
    mcAttrColor_->removeChildren();
    mcAttrIconContent_->removeChildren();
    if (room_) {
        if (const auto goods = BaseItemGoods::getItemById(BaseItemGoods::ITEM_TYPE_VIDEO, room_->video)) {
            txtName_->setText(goods->name);
            txtDescript_->setText(goods->descript);
            if (auto picture = GoodsPicture::getBmpDemoByScale(*goods, 1.5f)) {
                // Centres the picture on the origin of mcStopTv_: a width of 120 gives x = -60.
                // Adding mcPlay_ again afterwards moves it above the picture.
                picture->setX(-picture->width() / 2);
                picture->setY(-picture->height() / 2);
                mcStopTv_->addChild(picture);
                mcStopTv_->addChild(mcPlay_);
                bmpVideo = picture;
            }
            VideoIcons::show(*goods, *mcAttrColor_, *mcAttrIconContent_);
            // The room screen calls init before it opens the pop-up, so on that path parent() is
            // still null here and updateTime fills in the time without trying to close the screen.
            updateTime();
        }
    }
    if (Global::uiMenu) {
        Global::uiMenu->changeStatus(2, true);
    }
    platform::Tween::killTweensOf(this);
    setAlpha(0);
    platform::Tween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), FADE_SECONDS).alpha(1);
}

// Runs from the clock and from init. Once the time is up the screen closes, but just while it is
// on the display: the refresh stays registered after the screen has gone.
void GuiNowTv::updateTime() {
    if (!room_ || !room_->videoEndTime) {
        return;
    }
    const double left = leftMs();
    txtTime_->setText(left < 0 ? "" : SystemInfo::formatValue2TimeString(left));
    if (left <= 0) {
        if (parent()) {
            // closeGui does not call back, so no answer method will reset the mode; it is reset
            // here before the question is taken away.
            messageMode_ = MESSAGE_NONE;
            if (Global::uiMessage && Global::uiMessage->isShown()) {
                Global::uiMessage->closeGui();
            }
            closeToRoom();
        }
        return;
    }
    // The open question is refilled when the price steps down. At 7,200,001 ms left the price is
    // 3, at 7,200,000 ms it is 2, and the box then gets a new "K=2" button without being shown
    // afresh.
    if (messageMode_ == MESSAGE_SPEED_UP && priceFor(left) != cost_) {
        cost_ = priceFor(left);
        openSpeedUpQuestion(false);
    }
}

// The buttons stand at positions 0 (Cancel) and 1 (pay), so answerSpeedUp takes 1 as a yes. The
// callback holds the screen weakly because the message box may outlast it.
void GuiNowTv::openSpeedUpQuestion(bool show) {
    if (!Global::uiMessage) {
        return;
    }
    auto self = weak_from_this();
    Global::uiMessage->openGui(
        AllTag::NowVideoSpeedUpSubject, AllTag::NowVideoSpeedUpContent, {"Cancel", "K=" + std::to_string(cost_)},
        [self](int choice) {
            if (auto s = self.lock()) {
                static_cast<GuiNowTv*>(s.get())->answerSpeedUp(choice);
            }
        },
        show);
}

void GuiNowTv::clickSpeedUp() {
    if (!room_ || !room_->videoEndTime) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    cost_ = priceFor(leftMs());
    messageMode_ = MESSAGE_SPEED_UP;
    openSpeedUpQuestion(true);
}

void GuiNowTv::answerSpeedUp(int choice) {
    if (choice != 1) {
        messageMode_ = MESSAGE_NONE;
        return;
    }
    // Priced again: an hour boundary may have passed since the question was last refreshed.
    const int price = priceFor(leftMs());
    const auto me = Player::myPlayer;
    // The video ran out while the question was open: nothing is charged and the result is
    // collected straight away.
    if (price <= 0) {
        messageMode_ = MESSAGE_NONE;
        closeToRoom();
        if (Global::uiRoom) {
            Global::uiRoom->resultTV();
        }
    } else if (me && price <= me->kirakiraCoin && room_) {
        messageMode_ = MESSAGE_NONE;
        // Moving the end time to now makes the room's own updateTime treat the video as finished;
        // resultTV then collects it and clears the room's video, so it has to come last.
        room_->videoEndTime = SystemInfo::NowTime();
        closeToRoom();
        if (Global::uiRoom) {
            Global::uiRoom->updateTime();
        }
        // The hook, when set, takes over the balance change; otherwise the player object is
        // changed directly. The price goes in as a negative delta.
        if (Save2DB::updatePlayerCoin) {
            Save2DB::updatePlayerCoin(0, -price);
        } else {
            me->changeCoins(0, -price);
        }
        Save2DB::speedUpVideo(room_->serial, price);
        if (Global::uiRoom) {
            Global::uiRoom->resultTV();
        }
    } else if (Global::uiMessage) {
        Global::uiMessage->openGui(AllTag::NowVideoSpeedNoSubject, AllTag::NowVideoSpeedNoContent, {"OK"});
    }
    if (Global::uiMenu) {
        Global::uiMenu->changeStatus(2, true);
    }
    if (parent() == nullptr && Global::uiCatAbality) {
        Global::uiCatAbality->updateIcon();
    }
}

void GuiNowTv::clickStop() {
    if (!room_ || !room_->videoEndTime) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    // With this mode set, updateTime leaves the box alone when the price changes, so the stop
    // question is not overwritten by the speed-up question.
    messageMode_ = MESSAGE_STOP;
    if (!Global::uiMessage) {
        return;
    }
    auto self = weak_from_this();
    Global::uiMessage->openGui(AllTag::NowVideoStopSubject, AllTag::NowVideoStopContent, {"Cancel", "OK"},
                               [self](int choice) {
                                   if (auto s = self.lock()) {
                                       static_cast<GuiNowTv*>(s.get())->answerStop(choice);
                                   }
                               });
}

// Position 1 is OK. The video and its end time are cleared together, which also makes updateTime
// return early, before setTvContent redraws the set and the storage opens for another video.
void GuiNowTv::answerStop(int choice) {
    messageMode_ = MESSAGE_NONE;
    if (choice != 1 || !room_) {
        return;
    }
    room_->video.clear();
    room_->videoEndTime.reset();
    closeToRoom();
    if (Global::uiRoom) {
        Global::uiRoom->setTvContent();
    }
    GuiRoom::openStorageForUse(BaseItemGoods::ITEM_TYPE_VIDEO);
}

// Every way back to the room brings the cat's status pieces back onto the bar, which dropped
// them when the screen opened.
void GuiNowTv::closeToRoom() {
    GuiMenu::setPage("Room");
    PopUp::close(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
    if (Global::uiCatAbality) {
        Global::uiCatAbality->updateIcon();
    }
}

// Replaces the whole of `out`. The icons are reported by their display names, in the order they
// were added.
void GuiNowTv::writeState(nlohmann::json& out) const {
    const auto names = [](const platform::Sprite& holder) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& icon : holder.children()) {
            list.push_back(icon->name());
        }
        return list;
    };
    out = {{"colors", names(*mcAttrColor_)},
           {"attributes", names(*mcAttrIconContent_)},
           {"shown", parent() != nullptr},
           {"name", txtName_->text()},
           {"time", txtTime_->text()},
           {"messageMode", messageMode_},
           {"cost", cost_},
           {"picture", bmpVideo != nullptr}};
}

} // namespace tabby
