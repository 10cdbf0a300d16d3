/*
 * Fetches one asset and shows it as a child of a sprite that exists from the start, so a caller
 * may place that sprite before anything has arrived. The constructor picks the route: an empty
 * folder ends at once, a web address becomes an HTTP request, and a local file that exists is
 * queued on the scheduler for finishLocal(). Both delayed routes hold a weak reference to alive_,
 * which tells them whether the loader still exists. content(), unload() and createBitmap() work on
 * what the sprite holds at that moment.
 */
#include "util/display/TulaLoader.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Scheduler.h"
#include "util/display/AssetPackage.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <filesystem>
#include <utility>

namespace util {

namespace {

// The dot must come after the last slash: "v1.2/cards" has no extension, "v1.2/cards.png" has one.
bool hasExtension(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    std::size_t dot = name.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// Letter case does not matter, so "CAT.PNG" counts; finishLocal() reads a file with any other
// extension as a package.
bool isPicture(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".svg";
}

} // namespace

TulaLoader::TulaLoader(const std::string& kind, const std::string& folder, const std::string& fileName,
                       std::function<void()> complete)
    : fileName_(fileName), ldr_(std::make_shared<platform::Sprite>()), funComplete_(std::move(complete)) {
    ldr_->setName("Ldr");
    if (folder.empty()) {
        // The callback runs inside the constructor here, before the caller has the finished loader
        // in hand.
        if (auto fn = std::exchange(funComplete_, nullptr)) {
            fn();
        }
        return;
    }
    if (kind == TulaParameter::FILE_TYPE_HTTP) {
        // Web pictures show in the loader when they arrive; nobody is called back.
        funComplete_ = nullptr;
        std::weak_ptr<int> alive = alive_;
        pendingRequest_ = platform::HttpClient::main().get(folder, [this, alive](const platform::HttpResult& r) {
            if (!alive.lock()) {
                return;
            }
            // The request is over, so the destructor and release() must no longer cancel it by
            // this number.
            pendingRequest_ = 0;
            if (!r.ok()) {
                util::DebugLog::write("TulaLoader: " + fileName_ + ": " + r.error);
                return;
            }
            auto data = platform::BitmapData::decode(r.body.data(), r.body.size());
            if (!data) {
                util::DebugLog::write("TulaLoader: the picture at " + fileName_ + " cannot be decoded");
                return;
            }
            ldr_->removeChildren();
            ldr_->addChild(std::make_shared<platform::Bitmap>(data, true));
        });
        fileName_ = folder;
        return;
    }
    std::string name = fileName;
    // "cards" becomes "cards.pkg"; an empty name stays empty, so that the folder argument alone
    // can name the file.
    if (!name.empty() && !hasExtension(name)) {
        name += PACKAGE_EXTENSION;
    }
    std::string path = TulaParameter::resolve(kind, folder, name);
    if (path.empty()) {
        util::DebugLog::write("TulaLoader: cannot resolve " + kind + " / " + folder + " / " + name);
        return;
    }
    std::error_code ec;
    isExistFile_ = std::filesystem::is_regular_file(path, ec);
    if (!isExistFile_) {
        return;
    }
    std::weak_ptr<int> alive = alive_;
    // Putting the work off lets the constructor return first, so complete runs on a finished
    // loader. The destructor does not cancel this call; the alive check turns it into a no-op once
    // the loader is gone.
    platform::Scheduler::main().callLater([this, alive, path] {
        if (alive.lock()) {
            finishLocal(path);
        }
    });
}

TulaLoader::~TulaLoader() {
    if (pendingRequest_) {
        platform::HttpClient::main().cancel(pendingRequest_);
    }
}

void TulaLoader::finishLocal(const std::string& path) {
    if (isPicture(path)) {
        auto data = platform::BitmapData::load(path);
        if (data) {
            ldr_->addChild(std::make_shared<platform::Bitmap>(data, true));
        } else {
            util::DebugLog::write("TulaLoader: the picture " + path + " cannot be decoded");
        }
    } else {
        std::string error;
        package_ = AssetPackage::load(path, &error);
        if (package_) {
            // The symbols are registered before the callback runs, so it can already create them
            // by name.
            SymbolLibrary::main().add(package_);
            // A package's root symbol, when it has one named like itself, is the content.
            if (auto root = package_->create(package_->name())) {
                ldr_->addChild(root);
            }
        } else {
            util::DebugLog::write("TulaLoader: " + error);
        }
    }
    // A failed decode or package load gets here too, so the callback has to check content() or
    // package(). It is moved to a local first and nothing follows it, because it may destroy this
    // loader.
    if (auto fn = std::exchange(funComplete_, nullptr)) {
        fn();
    }
}

std::shared_ptr<platform::DisplayObject> TulaLoader::content() const {
    return ldr_ && ldr_->numChildren() > 0 ? ldr_->getChildAt(0) : nullptr;
}

// A web request under way is left alone, so its picture still appears when it arrives; release()
// is the call that cancels it as well.
void TulaLoader::unload() {
    if (!ldr_) {
        return;
    }
    if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(content())) {
        clip->stop();
    }
    ldr_->removeChildren();
    package_.reset();
}

void TulaLoader::release() {
    unload();
    if (pendingRequest_) {
        platform::HttpClient::main().cancel(pendingRequest_);
        pendingRequest_ = 0;
    }
    funComplete_ = nullptr;
}

std::shared_ptr<platform::Bitmap> TulaLoader::createBitmap(float x, float y, float w, float h, float sx,
                                                           float sy) const {
    auto c = content();
    if (!c) {
        util::DebugLog::write("TulaLoader: createBitmap of " + fileName_ + " before anything has loaded");
        return nullptr;
    }
    return TulaDisplay::createBitmap(*c, x, y, w, h, sx, sy);
}

} // namespace util
