#include "games/tabby/Global.h"

#include "games/tabby/dao/LoginSections.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiMainMenu.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/TulaMusic.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

namespace tabby {

using platform::DisplayObject;

namespace {

void takeOffDisplay(const std::shared_ptr<DisplayObject>& object) {
    if (object && object->parent()) {
        object->parent()->removeChild(object.get());
    }
}

// The name without its namespace prefix, so "versionNumber" and "a:versionNumber" both match.
bool hasLocalName(const pugi::xml_node& node, const char* name) {
    const char* full = node.name();
    const char* colon = std::strrchr(full, ':');
    return std::strcmp(colon ? colon + 1 : full, name) == 0;
}

} // namespace

void Global::makeBlack() {
    if (mcBlack) {
        return;
    }
    auto black = std::make_shared<platform::Shape>();
    black->setName("mcBlack");
    black->graphics().beginFill(BLACK_COLOR, BLACK_ALPHA);
    black->graphics().drawRect(0, 0, static_cast<float>(screenWidth + 20), static_cast<float>(screenHeight + 10));
    black->graphics().endFill();
    mcBlack = black;
}

void Global::popUiWithBlack(const std::shared_ptr<DisplayObject>& ui) {
    if (!ui || !spMain) {
        return;
    }
    if (std::find(arryPopUi.begin(), arryPopUi.end(), ui) == arryPopUi.end()) {
        arryPopUi.push_back(ui);
    }
    makeBlack();
    spMain->addChild(mcBlack);
    spMain->addChild(ui);
}

void Global::removeUiWithBlack(const std::shared_ptr<DisplayObject>& ui) {
    if (!ui) {
        return;
    }
    // The friends screen lets go of its list here first, once it exists.
    takeOffDisplay(ui);
    std::erase(arryPopUi, ui);
    if (!arryPopUi.empty() && spMain) {
        makeBlack();
        spMain->addChild(mcBlack);
        spMain->addChild(arryPopUi.back());
    } else {
        takeOffDisplay(mcBlack);
    }
}

void Global::removeUiWithBlackAll() {
    if (arryPopUi.empty()) {
        return;
    }
    for (const auto& ui : arryPopUi) {
        takeOffDisplay(ui);
    }
    takeOffDisplay(mcBlack);
    arryPopUi.clear();
}

const std::vector<std::shared_ptr<DisplayObject>>& Global::popUps() {
    return arryPopUi;
}

void Global::logout() {
    // The room, navigation bar, album and toilet screens join here, in that order, once they exist.
    removeUiWithBlackAll();
    LoginSections::releaseSession();
    // The players are gone; a reference to one of them must not outlive the session.
    playerNow.reset();
    lasterGetFriend.reset();
    isLogouted = true;
    if (spMain) {
        spMain->removeChildren();
        if (uiMainMenu) {
            spMain->addChild(uiMainMenu);
            uiMainMenu->init();
        } else if (startupScreen) {
            spMain->addChild(startupScreen);
        }
    }
    util::TulaMusic::playMusic("BGM_Subject.mp3");
}

std::string Global::getAppVersion() {
    const std::string path = util::TulaParameter::resolve(util::TulaParameter::FILE_TYPE_APP, "", "application.xml");
    pugi::xml_document doc;
    if (path.empty() || !doc.load_file(path.c_str())) {
        util::DebugLog::write("Global: cannot read the application descriptor " + path);
        return "";
    }
    for (const pugi::xml_node& child : doc.document_element().children()) {
        if (child.type() == pugi::node_element && hasLocalName(child, "versionNumber")) {
            std::string v = child.child_value();
            const auto first = v.find_first_not_of(" \t\r\n");
            return first == std::string::npos ? "" : v.substr(first, v.find_last_not_of(" \t\r\n") - first + 1);
        }
    }
    util::DebugLog::write("Global: the application descriptor has no versionNumber");
    return "";
}

void Global::reset() {
    removeUiWithBlackAll();
    arryPopUi.clear();
    spMain.reset();
    mcBlack.reset();
    startupScreen.reset();
    uiMessage.reset();
    uiMainMenu.reset();
    uiLoginUser.reset();
    uiPlayerCoin.reset();
    uiColors.reset();
    uiGetItem.reset();
    GuiLoading::reset();
    pathData.clear();
    pathSave = "save";
    lang.clear();
    playerNow.reset();
    lasterGetFriend.reset();
    isLoginFacebook = false;
    isLogouted = false;
    currentWidth = screenWidth = appWidth = 960;
    currentHeight = screenHeight = appHeight = 640;
}

} // namespace tabby
