#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

class BaseCat;
class RoleSprite;
class VideoMap;

// GuiAlbumContent: one cat kind in detail: its constellation, name, description, stars, the
// date it was first found and how often, the videos it asks for, and a live figure once found
// (a silhouette before).
class GuiAlbumContent : public platform::Sprite {
public:
    // The navigation bar's page name while the page is shown.
    static constexpr const char* PAGE_NAME = "AlbumContent";
    static constexpr float ROW_COLUMN = 220;
    static constexpr float ROW_LINE = 58;

    GuiAlbumContent();
    ~GuiAlbumContent() override;
    const char* className() const override { return "GuiAlbumContent"; }

    // Fills the page for a catalogue kind and pushes it on the pop-up stack.
    void openGuiAlbum(const std::shared_ptr<BaseCat>& kind);
    // Fills the video rows from a kind's video list; a kind not found shows "??" for the values.
    void updateVideos(const VideoMap& videos, bool found);

    const std::shared_ptr<BaseCat>& kind() const { return kind_; }
    // Its part of the headless `state` answer: what the page shows.
    void writeState(nlohmann::json& out) const;

private:
    void clear();
    void setNameFont();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::Sprite> mcCatStar_;
    std::shared_ptr<platform::Sprite> mcCat_;
    std::shared_ptr<platform::Sprite> mcVideos_;
    std::shared_ptr<platform::TextField> txtNameSystem_;
    std::shared_ptr<platform::TextField> txtDescript_;
    std::shared_ptr<platform::TextField> txtFindDate_;
    std::shared_ptr<platform::Sprite> mcCatCount_;
    std::shared_ptr<platform::TextField> txtCatCount_;
    std::vector<std::shared_ptr<platform::DisplayObject>> stars_;
    std::shared_ptr<platform::MovieClip> unknown_;
    std::shared_ptr<RoleSprite> figure_;
    // The constellation borrowed from the CatStar package and where it goes back to.
    std::shared_ptr<platform::DisplayObject> borrowedStar_;
    std::weak_ptr<platform::Sprite> starHome_;
    std::vector<std::shared_ptr<platform::MovieClip>> rows_;
    int rowsUsed_ = 0;
    std::shared_ptr<BaseCat> kind_;
};

} // namespace tabby
