/*
 * Runs the account panel: a click opens a message box whose answer either binds the account to
 * Facebook or, on the title screen, takes over another account by recovery code. Both ways meet in
 * BaseSetting, whose binding mode decides what a click shows and which branch
 * GuiMainMenu::initMemeberData takes. Binding sets the mode, signs in, records the binding through
 * Save2DB and then saves the settings. Recovery redeems the code, replaces the stored account,
 * logs out and logs in again. Both need Global::uiMessage for their questions and
 * Global::uiMainMenu for the sign-in.
 */
#include "games/tabby/ui/GuiLoginUser.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/requests/LoginRequest.h"
#include "games/tabby/requests/RecoveryRequest.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiMainMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/MessageTextEntry.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"
#include "platform/tween/Tween.h"
#include "util/codec/TulaString.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"

namespace tabby {

namespace {

// Creating and removing the field use this same look, so removal finds it by the names it was made
// with.
const MessageTextEntry::Look CODE_ENTRY{GuiLoginUser::CODE_FIELD_NAME, GuiLoginUser::CODE_FRAME_NAME,
                                        GuiLoginUser::CODE_MAX_CHARS, 90};

void dropCodeField() {
    if (const auto& box = Global::uiMessage) {
        MessageTextEntry::remove(*box, CODE_ENTRY);
    }
}

} // namespace

GuiLoginUser::GuiLoginUser() {
    setName("uiLoginUser");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiLoginUser");
    addChild(asset_);
    mcDemo_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcDemo", "GuiLoginUser");
    // The whole panel is one button.
    setMouseChildren(false);
    addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onClick(); });
}

GuiLoginUser::~GuiLoginUser() = default;

void GuiLoginUser::openGui() {
    // A call made before the account is bound or before there is a player leaves the flag unset,
    // so a later call can still load the picture.
    if (BaseSetting::bindingMode != "facebook" || pictureRequested_ || !Player::myPlayer) {
        return;
    }
    // Set before the request goes out, so repeated calls do not send another; a failed download or
    // an empty address uses up the one try as well.
    pictureRequested_ = true;
    loadPicture(Player::myPlayer->SmallPic());
}

void GuiLoginUser::loadPicture(const std::string& url) {
    if (url.empty()) {
        return;
    }
    // The answer holds only a weak pointer to the picture's parent, so it neither keeps the panel
    // alive nor touches it once it is gone.
    std::weak_ptr<platform::MovieClip> demo = mcDemo_;
    platform::HttpClient::main().get(url, [demo, url](const platform::HttpResult& result) {
        auto target = demo.lock();
        if (!target) {
            return;
        }
        if (!result.ok()) {
            util::DebugLog::write("GuiLoginUser: the player's picture " + url + " cannot be read: " + result.error);
            return;
        }
        auto data = platform::BitmapData::decode(result.body.data(), result.body.size());
        if (!data) {
            util::DebugLog::write("GuiLoginUser: the player's picture " + url + " is not a picture");
            return;
        }
        auto picture = std::make_shared<platform::Bitmap>(data, true);
        picture->setName("_mcPicture");
        // The offset and the scale work together: a picture 50 wide becomes 60 wide and spans -30
        // to 30, centred on the parent's origin.
        picture->setX(PICTURE_OFFSET);
        picture->setY(PICTURE_OFFSET);
        picture->setScaleX(PICTURE_SCALE);
        picture->setScaleY(PICTURE_SCALE);
        target->addChild(picture);
    });
}

void GuiLoginUser::onClick() {
    // The press effect jumps to 1.2 and shrinks back in a tenth of a second, even when there is no
    // message box. shared_from_this needs the panel to be owned by a shared pointer.
    setScaleX(1.2f);
    setScaleY(1.2f);
    platform::Tween::to(shared_from_this(), 0.1).scale(1);
    if (!Global::uiMessage) {
        return;
    }
    if (BaseSetting::bindingMode == "facebook") {
        std::string text = AllTag::SystemBoundContent;
        // "Me" is the placeholder for an unknown first name, so the message leaves the name blank
        // instead of showing it.
        text = AllTag::fill(text, "#name#", BaseSetting::firstname == "Me" ? "" : BaseSetting::firstname);
        text = AllTag::fill(text, "#id#", util::TulaString::displayPlayerId(BaseSetting::guestId));
        Global::uiMessage->openGui(AllTag::SystemBoundSubject, text, {"OK"});
        return;
    }
    // A device that is to take an account from another one is a guest's: the question offers
    // the code there, on the title screen, before any play on this device.
    if (!onTitleScreen()) {
        Global::uiMessage->openGui(AllTag::LoginFacebookSubject, AllTag::LoginFacebookContent1, {"Cancel", "OK"},
                                   [this](int button) { confirmLogin(button); });
        return;
    }
    Global::uiMessage->openGui(AllTag::LoginFacebookSubject, AllTag::LoginFacebookContent1,
                               {"Cancel", "OK", AllTag::RecoveryCodeButton}, [this](int button) {
                                   // Buttons count from 0 in list order: 0 is Cancel, 1 is OK and
                                   // 2 is the recovery code. Cancel goes to confirmLogin too,
                                   // which ignores it.
                                   if (button == 2) {
                                       openCodeEntry();
                                   } else {
                                       confirmLogin(button);
                                   }
                               });
}

bool GuiLoginUser::onTitleScreen() const {
    // Being the menu's child is not enough: openLobby takes the menu off the display without
    // removing its children, so the menu must have a parent as well.
    return Global::uiMainMenu && parent() == Global::uiMainMenu.get() && Global::uiMainMenu->parent() != nullptr;
}

void GuiLoginUser::openCodeEntry() {
    const auto& box = Global::uiMessage;
    if (!box) {
        return;
    }
    const MessageTextEntry entry = MessageTextEntry::make(*box, CODE_ENTRY);
    const auto& field = entry.field;
    std::weak_ptr<platform::TextField> typed = field;
    box->openGui(AllTag::RecoveryCodeSubject, AllTag::RecoveryCodePrompt,
                 {AllTag::RecoveryCodeCancel, AllTag::RecoveryCodeOk}, [this, typed](int button) {
                     auto shown = typed.lock();
                     // The text is copied before the field is taken down, and the field goes
                     // whichever button was pressed.
                     const std::string code = shown ? shown->text() : "";
                     dropCodeField();
                     // Blanks, tabs and dashes alone count as no code, so "- -" sends nothing,
                     // while "AB-12" is passed on unchanged, dash included.
                     if (button == 1 && code.find_first_not_of(" \t-") != std::string::npos) {
                         takeCode(code);
                     }
                 });
    entry.show(*box);
}

void GuiLoginUser::takeCode(const std::string& code) {
    GuiLoading::loadingStatus("Connecting Server......");
    // The callback captures nothing of the panel and works through the globals, so the answer does
    // not depend on this object.
    RecoveryRequest::redeem(code, [](RecoveryRequest::Outcome outcome, const RecoveryRequest::Account& account) {
        using Outcome = RecoveryRequest::Outcome;
        // A failure leaves before the settings are touched, so the device keeps its account.
        // Outcomes other than Unknown and Busy share the "unavailable" text.
        if (outcome != Outcome::Ok) {
            GuiLoading::endLoading();
            if (Global::uiMessage) {
                const std::string& text = outcome == Outcome::Unknown ? AllTag::RecoveryCodeWrong
                                          : outcome == Outcome::Busy  ? AllTag::RecoveryCodeBusy
                                                                      : AllTag::RecoveryCodeUnavailable;
                Global::uiMessage->openGui(AllTag::RecoveryCodeSubject, text, {AllTag::RecoveryCodeOk});
            }
            return;
        }
        // The account the code opened is this device's from now on, written as a login would.
        BaseSetting::guestId = account.fbid;
        BaseSetting::bindingMode = account.bindingMode;
        BaseSetting::bindingId = account.bindingId;
        // An account without a first name gets the placeholder that onClick turns back into a
        // blank.
        BaseSetting::firstname = account.firstname.empty() ? "Me" : account.firstname;
        GuiMainMenu::saveSettings();
        // The session of the account this device had ends; the login of the new one goes on to
        // the lobby, as every login after a logout does.
        Member::myMember.reset();
        // The member record has to be gone by now: initMemeberData builds a guest's record only
        // when there is none, so a kept one would still carry the old account's id.
        Global::logout();
        if (!Global::uiMainMenu) {
            return;
        }
        Global::uiMainMenu->initMemeberData([] {
            GuiLoading::loadingStatus("Connecting Server.");
            // The login is posted here and not through confirmLogin, so that the closing message
            // follows confirmServer, which may open the lobby.
            LoginRequest::postLogin([] {
                if (Global::uiMainMenu) {
                    Global::uiMainMenu->confirmServer();
                }
                if (Global::uiMessage) {
                    Global::uiMessage->openGui(AllTag::RecoveryCodeSubject, AllTag::RecoveryCodeDone,
                                               {AllTag::RecoveryCodeOk});
                }
            });
        });
    });
}

void GuiLoginUser::confirmLogin(int button) {
    if (button != 1) {
        return;
    }
    // Recording the binding first would make every later start of a device without Facebook
    // end in a message instead of a login, so such a device keeps its guest account.
    if (!GuiMainMenu::isFacebookSupported()) {
        if (Global::uiMessage) {
            Global::uiMessage->openGui(AllTag::LoginFacebookSubject, AllTag::LoginFacebookContent4, {"OK"});
        }
        return;
    }
    // Set before the call below, which reads the mode to choose the Facebook sign-in over the
    // guest record.
    BaseSetting::bindingMode = "facebook";
    if (Global::uiMainMenu) {
        Global::uiMainMenu->initMemeberData([this] { bound(); });
    }
}

// Runs once the sign-in has gone through. By then the mode is "facebook", so openGui can load the
// picture. Ending the loading last keeps the cover raised by initMemeberData up until the settings
// are saved.
void GuiLoginUser::bound() {
    Save2DB::bindMember([this] {
        openGui();
        GuiMainMenu::saveSettings();
        GuiLoading::endLoading();
    });
}

} // namespace tabby
