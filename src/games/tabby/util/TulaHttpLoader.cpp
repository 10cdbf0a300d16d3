/*
 * Turns a picture address into the child of a sprite that can be placed on screen before the bytes
 * arrive. The constructor resolves the address and starts the request; the answer fills the
 * sprite, and finish() then sets the loaded flag and calls back. A failed download or an
 * undecodable picture also reaches finish(), so a caller tells success from failure by whether
 * Content() is null.
 */
#include "games/tabby/util/TulaHttpLoader.h"

#include "games/tabby/Global.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/net/HttpClient.h"
#include "util/files/DebugLog.h"

#include <utility>

namespace tabby {

std::string TulaHttpLoader::resolve(const std::string& url) {
    if (url.empty() || url.find("://") != std::string::npos) {
        return url;
    }
    std::string host = webHost;
    if (host.empty()) {
        // scheme://authority/ of the data base URL.
        const std::string& data = Global::pathData;
        const std::size_t scheme = data.find("://");
        if (scheme == std::string::npos) {
            return url;
        }
        host = data.substr(0, data.find('/', scheme + 3));
    }
    if (host.back() != '/') {
        host.push_back('/');
    }
    // Leading slashes are dropped because host already ends in one: "/images/a.png" and
    // "images/a.png" give the same address.
    const std::size_t from = url.find_first_not_of('/');
    return from == std::string::npos ? host : host + url.substr(from);
}

TulaHttpLoader::TulaHttpLoader(const std::string& url, std::function<void()> complete)
    : fileName_(resolve(url)), ldr_(std::make_shared<platform::Sprite>()), funComplete_(std::move(complete)) {
    ldr_->setName("Ldr");
    if (url.empty()) {
        bLoaded_ = true;
        if (auto fn = std::exchange(funComplete_, nullptr)) {
            fn();
        }
        return;
    }
    // The token dies with the loader, so the handler can tell that `this` is gone before it
    // touches a member.
    std::weak_ptr<int> alive = alive_;
    request_ = platform::HttpClient::main().get(fileName_, [this, alive](const platform::HttpResult& r) {
        if (!alive.lock()) {
            return;
        }
        // Cleared before the callback, so a release() made from there does not cancel a request
        // that has ended.
        request_ = 0;
        if (!r.ok()) {
            util::DebugLog::write("TulaHttpLoader: " + fileName_ + ": " + r.error);
        } else if (auto data = platform::BitmapData::decode(r.body.data(), r.body.size())) {
            ldr_->removeChildren();
            ldr_->addChild(std::make_shared<platform::Bitmap>(data, true));
        } else {
            util::DebugLog::write("TulaHttpLoader: the picture at " + fileName_ + " cannot be decoded");
        }
        finish();
    });
}

TulaHttpLoader::~TulaHttpLoader() {
    if (request_) {
        platform::HttpClient::main().cancel(request_);
    }
}

void TulaHttpLoader::finish() {
    bLoaded_ = true;
    // The member is emptied before the call, so the callback runs at most once.
    if (auto fn = std::exchange(funComplete_, nullptr)) {
        fn();
    }
}

std::shared_ptr<platform::Bitmap> TulaHttpLoader::Content() const {
    if (!ldr_ || ldr_->numChildren() == 0) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<platform::Bitmap>(ldr_->getChildAt(0));
}

float TulaHttpLoader::X() const {
    return ldr_ ? ldr_->x() : 0;
}
float TulaHttpLoader::Y() const {
    return ldr_ ? ldr_->y() : 0;
}
void TulaHttpLoader::setX(float x) {
    if (ldr_) {
        ldr_->setX(x);
    }
}
void TulaHttpLoader::setY(float y) {
    if (ldr_) {
        ldr_->setY(y);
    }
}

void TulaHttpLoader::unload() {
    if (ldr_) {
        ldr_->removeChildren();
    }
}

void TulaHttpLoader::release() {
    unload();
    if (request_) {
        platform::HttpClient::main().cancel(request_);
        request_ = 0;
    }
    // A cancelled load must not report to its caller later.
    funComplete_ = nullptr;
}

} // namespace tabby
