#pragma once

#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

class Cat;

// GuiCatContent: the cat's page on a stage: its name, which the player can edit, the name of its
// kind, and how many videos of each of the seven attributes it has watched. An edited name goes
// to the server when the page is left.
class GuiCatContent : public platform::Sprite {
public:
    // The navigation bar's page name while the page is shown.
    static constexpr const char* PAGE_NAME = "AlbumCat";
    static constexpr std::uint32_t NAME_COLOR = 0x4a3728;
    static constexpr std::uint32_t PLACEHOLDER_COLOR = 0xb8a090;

    GuiCatContent();
    ~GuiCatContent() override;
    const char* className() const override { return "GuiCatContent"; }

    // Fills the page for the cat of room `roomSerial` and puts it on top of the main container.
    void openGuiCat(int roomSerial, const std::shared_ptr<Cat>& cat);
    // Takes over an edited name: a text other than the present name and the placeholder becomes
    // the cat's name and is sent to the server.
    void checkNameEdit();
    // Leaving the page (the navigation bar's back button): off the display, then checkNameEdit.
    void closeGuiCat();
    // Ends the editing of the name (a tap on the layer laid over the page while editing).
    void endNameEdit();

    const std::shared_ptr<platform::TextField>& txtCatName() const { return txtCatName_; }
    // Its part of the headless `state` answer: the name, kind and counts shown.
    void writeState(nlohmann::json& out) const;

private:
    void fitName();
    void startNameEdit();

    struct Panel {
        std::string word;
        std::shared_ptr<platform::DisplayObject> outer;
        std::shared_ptr<platform::TextField> name;
        std::shared_ptr<platform::TextField> num;
        float restY = 0;
        double delay = 0;
    };

    std::shared_ptr<Cat> nowCat;
    int roomSerial = 0;
    bool listening_ = false;
    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::Sprite> mcComponetHitBg;
    std::shared_ptr<platform::TextField> txtCatName_;
    float nameSize_ = 0;
    std::shared_ptr<platform::TextField> txtCatType_;
    float catTypeY_ = 0;
    std::vector<Panel> panels_;
};

} // namespace tabby
