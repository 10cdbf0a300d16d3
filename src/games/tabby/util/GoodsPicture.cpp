/*
 * Keeps the root clips of picture packages in one shared map and makes bitmaps or framed displays
 * from their children. A package can be loaded ahead through startLoad, whose callback moves the
 * root out of the loader, or read on the spot by rootOf when a picture is asked for first.
 * picture() finds the child named by a code, capture() draws it to a bitmap, and ObjDemo sets that
 * bitmap into a frame chosen by the goods' type. Missing packages, pictures and empty bounds come
 * back as null, so callers must test the result.
 */
#include "games/tabby/util/GoodsPicture.h"

#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseShopGoods.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/display/TulaLoader.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <algorithm>
#include <map>

namespace tabby {

namespace {

// At most one of the two matters at a time: the loader while a load runs, the root once the
// package is in.
struct Loaded {
    std::unique_ptr<util::TulaLoader> loader;
    std::shared_ptr<platform::MovieClip> root;
};

// Being a std::map, it keeps references to its entries valid while other packages are added.
std::map<std::string, Loaded>& packages() {
    static std::map<std::string, Loaded> all;
    return all;
}

std::string packagePath(const std::string& name) {
    return util::TulaParameter::resolve(util::TulaParameter::FILE_TYPE_APP, UiPackage::imgPath,
                                        name + util::TulaLoader::PACKAGE_EXTENSION);
}

// The root clip of a picture package: the loaded one, or one read now when the load has not
// finished (or was never started).
std::shared_ptr<platform::MovieClip> rootOf(const std::string& name) {
    Loaded& p = packages()[name];
    if (p.root) {
        return p.root;
    }
    if (!util::SymbolLibrary::main().has(name)) {
        std::string path = packagePath(name);
        if (path.empty() || !util::SymbolLibrary::main().loadFile(path)) {
            return nullptr;
        }
    }
    // A null result is stored as it is, so the next request tries again.
    p.root = util::SymbolLibrary::main().create(name);
    if (p.root) {
        p.root->stop();
    }
    return p.root;
}

void startLoad(const std::string& name, std::function<void()> done) {
    Loaded& p = packages()[name];
    // Nothing is started when a load is under way or rootOf has already read the package.
    if (p.loader || p.root) {
        return;
    }
    p.loader = std::make_unique<util::TulaLoader>(std::string(util::TulaParameter::FILE_TYPE_APP), UiPackage::imgPath,
                                                  name, std::move(done));
    if (!p.loader->isExistFile()) {
        util::DebugLog::write("GoodsPicture: the package " + name + " is missing");
    }
}

void keepLoadedRoot(const std::string& name) {
    Loaded& p = packages()[name];
    if (!p.loader) {
        return;
    }
    // A root that rootOf made during the load is kept, because clips taken from it may be in use;
    // the loader's copy is then dropped with the loader.
    if (!p.root) {
        p.root = std::dynamic_pointer_cast<platform::MovieClip>(p.loader->content());
        if (p.root) {
            // Detached from the loader's display object first, since the loader is destroyed below
            // while the root lives on.
            p.loader->Ldr()->removeChild(p.root);
            p.root->stop();
        }
    }
    p.loader.reset();
}

// The picture captured over its own drawn bounds, at a scale, `extraHeight` units taller.
std::shared_ptr<platform::Bitmap> capture(const platform::DisplayObject& picture, float scale, float extraHeight = 0) {
    // Bounds in the picture's own coordinates, whatever its position in the root. Capturing from
    // b.x and b.y keeps art drawn left of or above its origin.
    platform::Rect b = picture.getBounds(&picture);
    if (b.isEmpty()) {
        return nullptr;
    }
    return util::TulaDisplay::createBitmap(picture, b.x, b.y, b.width, b.height + extraHeight, scale, scale);
}

std::shared_ptr<platform::MovieClip> goodsPicture(const BaseItemGoods& goods) {
    auto pic = GoodsPicture::picture(GoodsPicture::GOODS_PACKAGE, goods.code());
    if (!pic) {
        util::DebugLog::write("GoodsPicture: no picture of " + goods.code());
    }
    return pic;
}

// The icons have no root clip: the library holds them once the package is in.
void ensureIcons() {
    UiPackage::ensure("McIconCube", std::string(GoodsPicture::ICONS_PACKAGE) + util::TulaLoader::PACKAGE_EXTENSION);
}

std::shared_ptr<platform::MovieClip> iconSymbol(const std::string& name) {
    if (!util::SymbolLibrary::main().has(name)) {
        ensureIcons();
    }
    return util::SymbolLibrary::main().create(name);
}

std::shared_ptr<platform::Sprite> holder(const platform::Sprite& in, const std::string& name) {
    return in.getChild<platform::Sprite>(name);
}

} // namespace

void GoodsPicture::loadGoodsPic() {
    ensureIcons();
    startLoad(GOODS_PACKAGE, [] { keepLoadedRoot(GOODS_PACKAGE); });
}

void GoodsPicture::loadComposePic() {
    startLoad(COMPOSE_PACKAGE, [] { completedComposeItems(); });
}

void GoodsPicture::completedComposeItems() {
    keepLoadedRoot(COMPOSE_PACKAGE);
}

// Returns the child of the shared root, not a copy: a change made to it shows in later captures
// until it is undone.
std::shared_ptr<platform::MovieClip> GoodsPicture::picture(const std::string& package, const std::string& code) {
    auto root = rootOf(package);
    return root ? root->getChild<platform::MovieClip>(code) : nullptr;
}

std::shared_ptr<platform::Bitmap> GoodsPicture::BmpDemo(const BaseItemGoods& goods) {
    auto pic = goodsPicture(goods);
    return pic ? capture(*pic, 1) : nullptr;
}

std::shared_ptr<platform::Bitmap> GoodsPicture::getBmpDemo(const BaseItemGoods& goods, int size) {
    auto pic = goodsPicture(goods);
    if (!pic) {
        return nullptr;
    }
    platform::Rect b = pic->getBounds(pic.get());
    if (b.isEmpty()) {
        return nullptr;
    }
    // The longer side becomes size: a picture 200 by 100 with size 50 gets scale 0.25 and comes
    // out 50 by 25.
    const float scale = b.width > b.height ? float(size) / b.width : float(size) / b.height;
    return capture(*pic, scale);
}

std::shared_ptr<platform::Bitmap> GoodsPicture::getBmpDemoByScale(const BaseItemGoods& goods, float scale) {
    auto pic = goodsPicture(goods);
    return pic ? capture(*pic, scale, 1) : nullptr;
}

// Toys and food are set into their frame and flattened to one bitmap, while a video comes back as
// the frame clip itself with the picture inside. When the frame or its holder is missing, the bare
// bitmap is returned, which may be null.
std::shared_ptr<platform::DisplayObject> GoodsPicture::ObjDemo(const BaseItemGoods& goods) {
    auto pic = goodsPicture(goods);
    if (!pic) {
        return nullptr;
    }
    if (goods.type == BaseItem::ITEM_TYPE_TOY) {
        auto frame = iconSymbol("McDemo_ToyType");
        auto bmp = capture(*pic, 1.5f);
        auto into = frame ? holder(*frame, "_mcPicDemo") : nullptr;
        if (!into || !bmp) {
            return bmp;
        }
        // The toy stands on its cushion, its centre 80 units below the holder.
        bmp->setX(-float(bmp->bitmapData()->width()) / 2);
        // A bitmap 100 high gets y 30 and spans 30 to 130, with its middle at 80. The size is read
        // from the bitmap data, so the capture scale is already in it.
        bmp->setY(80 - float(bmp->bitmapData()->height()) / 2);
        into->addChild(bmp);
        return capture(*frame, 1);
    }
    if (goods.type == BaseItem::ITEM_TYPE_VIDEO) {
        auto frame = iconSymbol("McDemo_VideoType");
        auto content = frame ? holder(*frame, "_mcTvContent") : nullptr;
        auto into = content ? holder(*content, "_mcTvVideo") : nullptr;
        auto bmp = capture(*pic, 1);
        if (!into || !bmp) {
            return bmp;
        }
        bmp->setX(-float(bmp->bitmapData()->width()) / 2);
        bmp->setY(-float(bmp->bitmapData()->height()) / 2);
        into->addChild(bmp);
        return frame;
    }
    if (goods.type == BaseItem::ITEM_TYPE_FOOD) {
        // The shadow is hidden just for the capture and shown again straight after, before any
        // return, because the clip is shared with other callers.
        auto shadow = pic->getChildByName("_mcShadow");
        if (shadow) {
            shadow->setVisible(false);
        }
        auto bmp = capture(*pic, 2.17f);
        if (shadow) {
            shadow->setVisible(true);
        }
        auto frame = iconSymbol("McDemo_FoodType");
        auto into = frame ? holder(*frame, "_mcPicDemo") : nullptr;
        if (!into || !bmp) {
            return bmp;
        }
        bmp->setX(-float(bmp->bitmapData()->width()) / 2);
        bmp->setY(0);
        into->addChild(bmp);
        // Tall food lifts the holder so that its foot stays on the placemat.
        const float h = std::max(150.0f, float(bmp->bitmapData()->height()));
        // A bitmap 200 high puts the holder at -55 and its foot at 145; up to 150 high, the holder
        // stays at -5.
        into->setY(145 - h);
        // Measured after the holder has moved, so the height includes the lift.
        const platform::Rect b = frame->getBounds(frame.get());
        // Starts at the holder's new top, not at b.y: with h at 200 the capture begins at -55, so
        // lifted food is not cut off.
        return util::TulaDisplay::createBitmap(*frame, 0, 145 - h, b.width + 1, b.height + 1, 1.1f, 1.1f);
    }
    return capture(*pic, 1);
}

std::shared_ptr<platform::Bitmap> GoodsPicture::getItemComposeBitmap(const BaseItem& item, float scale) {
    auto pic = picture(COMPOSE_PACKAGE, item.code());
    return pic ? capture(*pic, scale) : nullptr;
}

std::shared_ptr<platform::MovieClip> GoodsPicture::DemoPic(const BaseShopGoods& row) {
    // The row's Id is itself the symbol name in the icon package.
    auto pic = iconSymbol(row.Id());
    if (pic) {
        pic->setScaleX(0.6f);
        pic->setScaleY(0.6f);
    }
    return pic;
}

void GoodsPicture::reset() {
    // Drops loaders and roots but leaves the symbol library alone, so a package it still has gets
    // a new root without its file being read again.
    packages().clear();
}

} // namespace tabby
