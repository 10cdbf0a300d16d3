#pragma once

#include "platform/display/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class BitmapData;
class Stage;

// SdlRenderer: draws the display tree through an SDL_Renderer (accelerated or software). It
// keeps one texture per picture and a tinted copy per picture and colour transform, so colour
// transforms are exact on every backend and nothing is uploaded again until it changes.
class SdlRenderer : public Renderer {
public:
    // Does not take ownership of the SDL renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the stage colour and draws the stage stretched over the whole output. Does
    // not present, so a caller may read the frame back first.
    void renderStage(const Stage& stage);
    // Draws again only the given rectangles of the output (whole pixels): each is cleared to black, and its
    // part inside `stageArea` to the stage colour, with the stage, placed by `placement`, drawn into that part
    // only. Pixels outside them keep what they had, so a frame that changed a little costs what changed.
    void renderStageAreas(const Stage& stage, const Matrix& placement, const Rect& stageArea,
                          const std::vector<Rect>& areas);
    void present();
    // The current output as a picture (opaque). Null if the renderer cannot read pixels.
    std::shared_ptr<BitmapData> readPixels() const;
    // Renders the stage into a new RGBA surface of the given size (owned by the caller, free
    // with SDL_FreeSurface) through a software renderer, for screenshots without a window.
    static SDL_Surface* renderToSurface(const Stage& stage, int width, int height);
    // The same as a picture.
    static std::shared_ptr<BitmapData> capture(const Stage& stage, int width, int height);

    int outputWidth() const;
    int outputHeight() const;
    SDL_Renderer* sdl() const { return renderer_; }

    void drawBitmap(const BitmapData& bitmap, const Rect& source, const Matrix& m, const ColorTransform& ct,
                    bool smoothing) override;
    Rect targetBounds() const override;

    // On a software renderer, draws every scaled or turned picture through a copy transformed once, from its
    // first draw on, instead of resampling it on every draw: the pixels of a picture stay the same whatever
    // part of the output is drawn again (dirty rectangles), and a window whose size differs from the stage's
    // costs what an unscaled one does. The pixels differ slightly from SDL's own scaling, so off by default.
    void setScaledCopies(bool on) { scaledCopies_ = on; }
    // Textures not drawn for this many frames are freed at the end of renderStage.
    void setCacheFrames(int frames) { cacheFrames_ = frames; }
    std::size_t cachedTextures() const;
    // Texture uploads (new pictures, changed pictures, new tints) since the last renderStage.
    std::size_t uploadsLastFrame() const { return uploadsLastFrame_; }

private:
    struct Cache;
    // Draws through a cached copy already turned and tinted (software renderers); false when
    // no copy is kept for this transform yet.
    bool drawTransformed(const BitmapData& bitmap, const Rect& src, const Matrix& m, const ColorTransform& ct,
                         bool smoothing, float alphaMod);
    // Ages the caches by one frame and frees what has not been drawn for long.
    void endFrame();
    SDL_Renderer* renderer_;
    // While set, drawing is limited to it and objects outside it are skipped.
    Rect clip_;
    bool clipped_ = false;
    bool scaledCopies_ = false;
    std::unique_ptr<Cache> cache_;
    int cacheFrames_ = 120;
    std::size_t uploads_ = 0;
    std::size_t uploadsLastFrame_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace platform
