#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Bitmap;
class DisplayObject;
class Sprite;
} // namespace platform

namespace tabby {

// TulaHttpLoader: loads a picture from a web address (player and friend pictures, the house
// advertisements) into a loader that can be shown at once, and calls back once the load has
// ended, well or not.
class TulaHttpLoader {
public:
    // The game's web host (an address ending in "/"), where relative picture addresses such as
    // the placeholder picture "images/unknown.png" are read. Empty: the root of the data base
    // URL's host, which serves the placeholder beside the scripts under /data/.
    static inline std::string webHost;
    // The address a picture is read from: a full address as it is, a relative one on the web host.
    static std::string resolve(const std::string& url);

    // Starts loading at once; an empty address calls `complete` before the constructor returns.
    explicit TulaHttpLoader(const std::string& url, std::function<void()> complete = nullptr);
    ~TulaHttpLoader();
    TulaHttpLoader(const TulaHttpLoader&) = delete;
    TulaHttpLoader& operator=(const TulaHttpLoader&) = delete;

    // The loader that holds and shows the picture.
    const std::shared_ptr<platform::Sprite>& Ldr() const { return ldr_; }
    // The load has ended, well or not.
    bool Loaded() const { return bLoaded_; }
    // The loaded picture, or null.
    std::shared_ptr<platform::Bitmap> Content() const;
    float X() const;
    float Y() const;
    void setX(float x);
    void setY(float y);
    const std::string& FileName() const { return fileName_; }

    void unload();
    void release();

private:
    void finish();

    std::string fileName_;
    std::shared_ptr<platform::Sprite> ldr_;
    bool bLoaded_ = false;
    std::function<void()> funComplete_;
    std::uint64_t request_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace tabby
