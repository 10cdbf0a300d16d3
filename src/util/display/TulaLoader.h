#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Bitmap;
class DisplayObject;
class Sprite;
} // namespace platform

namespace util {

class AssetPackage;

// TulaLoader: loads an asset package (whose symbols then become available by name) or a
// picture, from a local location kind or the web, and calls back once a local load has ended.
class TulaLoader {
public:
    // The extension of package files in the application folder.
    static constexpr const char* PACKAGE_EXTENSION = ".pkg";

    // Starts loading at once. `fileName` is a package name (the extension is added when it has
    // none) or a picture file; for "http" the address is `folder`. See the class comment for
    // when `complete` runs; it never runs twice.
    TulaLoader(const std::string& kind, const std::string& folder, const std::string& fileName,
               std::function<void()> complete = nullptr);
    ~TulaLoader();
    TulaLoader(const TulaLoader&) = delete;
    TulaLoader& operator=(const TulaLoader&) = delete;

    // The loader: it holds the loaded content (a package's root clip or the picture).
    const std::shared_ptr<platform::Sprite>& Ldr() const { return ldr_; }
    // The loaded content, or null while none.
    std::shared_ptr<platform::DisplayObject> content() const;
    // The loaded package, or null.
    const std::shared_ptr<AssetPackage>& package() const { return package_; }
    const std::string& fileName() const { return fileName_; }
    bool isExistFile() const { return isExistFile_; }

    // Drops the content (a package's symbols stay available to instances already made).
    void unload();
    void release();
    // createBitmap of TulaDisplay over the content.
    std::shared_ptr<platform::Bitmap> createBitmap(float x, float y, float w, float h, float sx = 1,
                                                   float sy = 1) const;

private:
    void finishLocal(const std::string& path);

    std::string fileName_;
    std::shared_ptr<platform::Sprite> ldr_;
    std::shared_ptr<AssetPackage> package_;
    std::function<void()> funComplete_;
    bool isExistFile_ = false;
    std::uint64_t pendingRequest_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace util
