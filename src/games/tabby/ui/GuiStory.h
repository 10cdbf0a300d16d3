#pragma once

#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class MovieClip;
}
namespace util {
class TulaLoader;
}

namespace tabby {

// GuiStory: the game's introduction movie over the whole screen, with Skip while it plays and OK
// at its end. Played once after the first login and again from the navigation bar's Story button;
// the story's own music plays meanwhile.
class GuiStory : public platform::Sprite {
public:
    static constexpr const char* MOVIE_PACKAGE = "Quimby_land_movie";
    static constexpr const char* STORY_MUSIC = "BGM_Story.mp3";
    // The movie's picture, and where the buttons sit from the movie's origin.
    static constexpr int MOVIE_WIDTH = 912;
    static constexpr int MOVIE_HEIGHT = 551;
    static constexpr int MOVIE_ORIGIN_X = 110;
    static constexpr int MOVIE_ORIGIN_Y = 80;
    static constexpr int BUTTON_X = 850;
    static constexpr int BUTTON_Y = 530;

    // Starts loading the movie's package; the movie plays once it has loaded.
    GuiStory();
    ~GuiStory() override;
    const char* className() const override { return "GuiStory"; }

    // Makes the one story screen if there is none and plays it from the start.
    static void open();

    // Plays the story from its first frame, on top of everything in the main container.
    void openGui();
    // Skip: the movie jumps to its last frame and OK shows.
    void skip();
    // OK: the story closes, the music that played before comes back and the lobby shows the
    // player's badge.
    void ok();
    // The Escape key: Skip while the movie plays, OK once it has ended.
    void pressEscape();
    // Takes the story off the display without the lobby's follow-ups (logout).
    void closeGui();

    bool isShown() const;
    // The movie, null until its package has loaded.
    const std::shared_ptr<platform::MovieClip>& movie() const { return movie_; }
    platform::MovieClip& btnSkip() const { return *btnSkip_; }
    platform::MovieClip& btnOk() const { return *btnOk_; }
    // Its part of the headless `state` answer: shown, loaded, the movie's frame and which button
    // shows.
    void writeState(nlohmann::json& out) const;

private:
    void onLoaded();
    void playMovie();
    void watchFrames(bool on);
    void onFrame();
    void showOk();
    void noMovie();
    void placeButtons(float movieX, float movieY);

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> btnSkip_;
    std::shared_ptr<platform::MovieClip> btnOk_;
    std::unique_ptr<util::TulaLoader> loader_;
    std::shared_ptr<platform::MovieClip> movie_;
    std::uint64_t frameListener_ = 0;
    // The track that played before the story, to come back after OK; kept while the story shows.
    std::string musicBefore_;
    bool playing_ = false;
    // The package cannot be loaded or holds no movie.
    bool missing_ = false;
};

} // namespace tabby
