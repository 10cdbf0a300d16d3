#pragma once

#include <memory>
#include <string>

namespace platform {
class Bitmap;
class DisplayObject;
class MovieClip;
} // namespace platform

namespace tabby {

class BaseItem;
class BaseItemGoods;
class BaseShopGoods;

// GoodsPicture: the pictures of catalogue entries. Goods come from the package Goods2D,
// components (and every goods entry a reward can name) from ComposeItem2D, in each the child of
// the root clip named by the item code; the frames, icons and exchange pictures from Icons. All
// three are read from UiPackage::imgPath.
class GoodsPicture {
public:
    static constexpr const char* GOODS_PACKAGE = "Goods2D";
    static constexpr const char* COMPOSE_PACKAGE = "ComposeItem2D";
    static constexpr const char* ICONS_PACKAGE = "Icons";

    // Starts loading Goods2D (and the icons) once; later calls do nothing.
    static void loadGoodsPic();
    // Starts loading ComposeItem2D once; completedComposeItems keeps its root clip when it is in.
    static void loadComposePic();
    static void completedComposeItems();

    // The shared picture of an item code in a package, or null. A package asked for before its
    // load has finished is read at once, so a screen drawn early still shows its pictures.
    static std::shared_ptr<platform::MovieClip> picture(const std::string& package, const std::string& code);

    // The goods picture at scale 1, drawn about its centre.
    static std::shared_ptr<platform::Bitmap> BmpDemo(const BaseItemGoods& goods);
    // Scaled so that its longer side is `size`.
    static std::shared_ptr<platform::Bitmap> getBmpDemo(const BaseItemGoods& goods, int size);
    // At a scale, about its centre, one unit taller than the picture.
    static std::shared_ptr<platform::Bitmap> getBmpDemoByScale(const BaseItemGoods& goods, float scale = 1);
    // The large picture of the storage screen's use view: toys framed on their cushion and foods
    // on their placemat (as bitmaps), videos inside the TV frame (the frame itself), others plain.
    static std::shared_ptr<platform::DisplayObject> ObjDemo(const BaseItemGoods& goods);
    // The entry's picture from ComposeItem2D at a scale, about its centre; null without one.
    static std::shared_ptr<platform::Bitmap> getItemComposeBitmap(const BaseItem& item, float scale);
    // A new instance of an exchange row's picture (named by its id), at 0.6; null without one.
    static std::shared_ptr<platform::MovieClip> DemoPic(const BaseShopGoods& row);

    // Forgets the loaded roots (tests).
    static void reset();
};

} // namespace tabby
