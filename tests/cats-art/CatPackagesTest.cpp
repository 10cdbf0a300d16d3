// The shipped cat art against what the cat figure relies on: a package per kind, an action
// clip per action name, the named parts it tints, grey where it tints, and a gradient tail
// that its painted rectangle fits.

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "util/display/AssetPackage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

using platform::DisplayObject;
using platform::MovieClip;
using platform::Sprite;
using util::AssetPackage;

namespace {

const std::string IMAGES = std::string(PAWBURY_SOURCE_DIR) + "/assets/images";

const char* const ACTIONS[] = {"Normal", "Walk",  "Sleep", "Sit",   "Jump", "WatchTV",
                               "Eat",    "Swoop", "Back",  "Touch", "Home"};
const char* const TINTED_PARTS[] = {"_body", "_ear_L", "_ear_R", "_foot_FL", "_foot_FR", "_foot_BL", "_foot_BR"};

// Every adult kind of the kinds table, as "C" plus its id.
std::vector<std::string> tableKinds() {
    pugi::xml_document doc;
    std::string path = std::string(PAWBURY_SOURCE_DIR) + "/assets/datas/BaseCats_en.xml";
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    std::vector<std::string> ids;
    for (pugi::xml_node item : doc.document_element().children("item")) {
        ids.push_back(std::string(item.attribute("type").value()) + item.attribute("id").value());
    }
    return ids;
}

std::shared_ptr<AssetPackage> loadPackage(const std::string& path) {
    std::string error;
    auto p = AssetPackage::load(path, &error);
    EXPECT_TRUE(p) << error;
    return p;
}

std::shared_ptr<Sprite> part(const Sprite& in, const std::string& name) {
    return std::dynamic_pointer_cast<Sprite>(in.getChildByName(name));
}

// The eye colour part, found the way the figure finds it: _face, then _eyes, then _eyeColor.
std::shared_ptr<Sprite> eyeColor(const Sprite& action) {
    auto face = part(action, "_face");
    auto eyes = face ? part(*face, "_eyes") : nullptr;
    return eyes ? part(*eyes, "_eyeColor") : nullptr;
}

std::shared_ptr<platform::BitmapData> render(const DisplayObject& obj, float scale = 2.0f) {
    platform::Rect b = obj.getBounds(&obj);
    int w = std::max(1, int(std::ceil(b.width * scale)) + 4);
    int h = std::max(1, int(std::ceil(b.height * scale)) + 4);
    auto out = std::make_shared<platform::BitmapData>(w, h, true, 0);
    platform::Matrix m =
        platform::Matrix::scaling(scale, scale) * platform::Matrix::translation(2 / scale - b.x, 2 / scale - b.y);
    out->draw(obj, &m);
    return out;
}

} // namespace

TEST(CatPackagesTest, EveryKindHasEveryActionWithThePartsTheFigureTints) {
    std::vector<std::string> ids = tableKinds();
    ASSERT_FALSE(ids.empty());
    ids.insert(ids.end(), {"B0001", "C0001", "C9999"});
    std::vector<std::string> faults;
    for (const std::string& id : ids) {
        auto pkg = loadPackage(IMAGES + "/Cats/" + id + ".pkg");
        if (!pkg) {
            faults.push_back(id + ": no package");
            continue;
        }
        auto root = pkg->create(id);
        if (!root) {
            faults.push_back(id + ": no root symbol named like the package");
            continue;
        }
        for (const char* act : ACTIONS) {
            auto clip = std::dynamic_pointer_cast<MovieClip>(root->getChildByName(act));
            std::string where = id + "/" + act;
            if (!clip) {
                faults.push_back(where + ": no action clip");
                continue;
            }
            for (const char* name : TINTED_PARTS) {
                if (!part(*clip, name)) {
                    faults.push_back(where + ": no container " + name);
                }
            }
            if (!part(*clip, "_tail")) {
                faults.push_back(where + ": no _tail container");
            }
            auto body = part(*clip, "_body");
            if (body && body->numChildren() == 0) {
                faults.push_back(where + ": _body holds nothing to tint");
            }
            auto eyes = eyeColor(*clip);
            if (!eyes || eyes->numChildren() == 0) {
                faults.push_back(where + ": no _face/_eyes/_eyeColor with pieces");
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// A tinted piece in any colour but a neutral grey would come out in the wrong colour: the
// figure only adds offsets to each channel. Blocks and kittens take (colour - 99), so they are
// mid grey; the no-result kind's fixed offsets are made for a near-white coat.
TEST(CatPackagesTest, TintedKindsDrawEveryTintedPieceInNeutralGrey) {
    struct Case {
        std::string id;
        double grey;
    };
    std::vector<std::string> faults;
    for (const auto& [id, expectedGrey] : {Case{"B0001", 99}, Case{"C0001", 99}, Case{"C9999", 235}}) {
        auto pkg = loadPackage(IMAGES + "/Cats/" + id + ".pkg");
        ASSERT_TRUE(pkg);
        auto root = pkg->create(id);
        ASSERT_TRUE(root);
        for (const char* act : ACTIONS) {
            auto clip = std::dynamic_pointer_cast<MovieClip>(root->getChildByName(act));
            ASSERT_TRUE(clip) << id << "/" << act;
            std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> parts;
            for (const char* name : TINTED_PARTS) {
                parts.emplace_back(name, part(*clip, name));
            }
            parts.emplace_back("_eyeColor", eyeColor(*clip));
            if (id == "C9999") {
                parts.emplace_back("_tail", part(*clip, "_tail"));
            }
            for (const auto& [name, container] : parts) {
                if (!container) {
                    continue;
                }
                for (const auto& piece : container->children()) {
                    auto pixels = render(*piece);
                    long sum = 0, count = 0, coloured = 0;
                    for (int y = 0; y < pixels->height(); ++y) {
                        for (int x = 0; x < pixels->width(); ++x) {
                            std::uint32_t p = pixels->getPixel32(x, y);
                            if ((p >> 24) < 250) {
                                continue;
                            }
                            int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                            if (std::abs(r - g) > 3 || std::abs(g - b) > 3) {
                                ++coloured;
                            }
                            sum += g;
                            ++count;
                        }
                    }
                    std::string where = id + "/" + act + "/" + name;
                    if (coloured > 0) {
                        faults.push_back(where + ": " + std::to_string(coloured) + " pixels not grey");
                    }
                    if (count > 0 && std::abs(double(sum) / double(count) - expectedGrey) > 30.0) {
                        faults.push_back(where + ": mean grey " + std::to_string(sum / count) + " far from " +
                                         std::to_string(int(expectedGrey)));
                    }
                }
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The figure paints the gradient tail as one rectangle over the tail's bounds, drawn in the
// frame of `_gradient`, and masks it with `_gradientMask`; the curved tail's mask has to keep
// that rectangle on the tail, not around it, and still let it show along the whole tail.
TEST(CatPackagesTest, GradientTailTakesThePaintedRectangleWithinItsOutline) {
    auto pkg = loadPackage(IMAGES + "/ui/CatParts.pkg");
    ASSERT_TRUE(pkg);
    ASSERT_TRUE(pkg->create("McTailNormal"));
    auto tail = pkg->create("McTailGradient");
    ASSERT_TRUE(tail);
    auto gradient = part(*tail, "_gradient");
    ASSERT_TRUE(gradient);
    platform::Rect whole = tail->getBounds(tail.get());
    auto drawAt = [&](platform::BitmapData& out) {
        platform::Matrix m = platform::Matrix::scaling(3, 3) * platform::Matrix::translation(4 - whole.x, 4 - whole.y);
        out.draw(*tail, &m);
    };
    int w = int(std::ceil((whole.width + 8) * 3)), h = int(std::ceil((whole.height + 8) * 3));
    platform::BitmapData before(w, h, true, 0);
    drawAt(before);

    platform::Rect box = tail->getBounds(gradient.get());
    auto paint = std::make_shared<platform::Shape>();
    paint->graphics().beginFill(0xff0000, 1.0f);
    paint->graphics().drawRect(box.x, box.y, box.width, box.height);
    paint->graphics().endFill();
    gradient->addChild(paint);
    auto mask = tail->getChildByName("_gradientMask");
    ASSERT_TRUE(mask);
    gradient->setMask(mask);
    platform::BitmapData after(w, h, true, 0);
    drawAt(after);

    long tailPixels = 0, spilled = 0, red = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t a0 = before.getPixel32(x, y) >> 24, p = after.getPixel32(x, y);
            if (a0 > 128) {
                ++tailPixels;
            } else if ((p >> 24) > 128) {
                ++spilled;
            }
            if ((p >> 24) > 250 && ((p >> 16) & 255) > 200 && ((p >> 8) & 255) < 60) {
                ++red;
            }
        }
    }
    ASSERT_GT(tailPixels, 0);
    EXPECT_LT(double(spilled) / double(tailPixels), 0.01) << spilled << " pixels painted outside the tail";
    EXPECT_GT(double(red) / double(tailPixels), 0.3) << "the painted colour hardly shows";
    // Without the mask the rectangle over the curved tail's bounds would spill well past it.
    gradient->setMask(nullptr);
    platform::BitmapData bare(w, h, true, 0);
    drawAt(bare);
    long bareSpill = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((before.getPixel32(x, y) >> 24) <= 128 && (bare.getPixel32(x, y) >> 24) > 128) {
                ++bareSpill;
            }
        }
    }
    EXPECT_GT(double(bareSpill) / double(tailPixels), 0.2) << "the tail is not curved: a mask is not needed";
}

// The album takes a kind's portrait and star sign out of each package's root by the kind id
// (the same names as the cat packages' roots, so they must not be top-level symbols).
TEST(CatPackagesTest, AlbumHasAPortraitAndAStarSignForEveryKind) {
    auto portraits = loadPackage(IMAGES + "/ui/Cat2D.pkg");
    auto signs = loadPackage(IMAGES + "/ui/CatStar.pkg");
    ASSERT_TRUE(portraits && signs);
    auto portraitRoot = portraits->create("Cat2D");
    auto signRoot = signs->create("CatStar");
    ASSERT_TRUE(portraitRoot && signRoot);
    std::vector<std::string> faults;
    for (const std::string& id : tableKinds()) {
        if (portraits->create(id) || signs->create(id)) {
            faults.push_back(id + " is a top-level symbol of an album package");
        }
        auto picture = portraitRoot->getChildByName(id);
        if (!picture || picture->getBounds(picture.get()).isEmpty()) {
            faults.push_back("Cat2D " + id);
        }
        auto sign = std::dynamic_pointer_cast<MovieClip>(signRoot->getChildByName(id));
        if (!sign || sign->totalFrames() < 2) {
            faults.push_back("CatStar " + id);
        }
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

namespace {

// A kind's outline as the room shows it: the opaque pixels of an action's first frame, drawn
// at scale 1 with its origin (the ground between the feet) at a fixed point.
std::vector<bool> silhouette(const std::string& id, const std::string& action, long* area) {
    constexpr int W = 420, H = 320;
    std::vector<bool> mask(W * H, false);
    *area = 0;
    auto pkg = loadPackage(IMAGES + "/Cats/" + id + ".pkg");
    auto clip = pkg ? std::dynamic_pointer_cast<MovieClip>(pkg->create(id + "_" + action)) : nullptr;
    if (!clip) {
        ADD_FAILURE() << id << "_" << action;
        return mask;
    }
    clip->gotoAndStop(1);
    platform::BitmapData out(W, H, true, 0);
    platform::Matrix m = platform::Matrix::translation(W / 2.0f, H - 20.0f);
    out.draw(*clip, &m);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if ((out.getPixel32(x, y) >> 24) > 128) {
                mask[y * W + x] = true;
                ++*area;
            }
        }
    }
    return mask;
}

} // namespace

// Kinds of one colour family have to be told apart by their shape, not only by a collar or a
// shade: standing, their outlines differ in a good part of their area. And a kind asleep is as
// big as the kind standing (long and low, not drawn smaller).
TEST(CatPackagesTest, KindsOfOneColourHaveOutlinesOfTheirOwnAndSleepAtFullSize) {
    pugi::xml_document doc;
    std::string path = std::string(PAWBURY_SOURCE_DIR) + "/assets/datas/BaseCats_en.xml";
    ASSERT_TRUE(doc.load_file(path.c_str()));
    std::map<std::string, std::vector<std::string>> families;
    for (pugi::xml_node item : doc.document_element().children("item")) {
        families[item.attribute("main_color").value()].push_back(std::string(item.attribute("type").value()) +
                                                                 item.attribute("id").value());
    }
    std::vector<std::string> faults;
    for (const auto& [colour, ids] : families) {
        std::vector<std::vector<bool>> shapes;
        for (const std::string& id : ids) {
            long standing = 0, asleep = 0;
            shapes.push_back(silhouette(id, "Normal", &standing));
            silhouette(id, "Sleep", &asleep);
            if (standing == 0 || asleep < standing * 0.75 || asleep > standing * 1.5) {
                faults.push_back(id + " asleep covers " + std::to_string(asleep) + " px, standing " +
                                 std::to_string(standing));
            }
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            for (std::size_t j = i + 1; j < ids.size(); ++j) {
                long both = 0, either = 0;
                for (std::size_t p = 0; p < shapes[i].size(); ++p) {
                    both += shapes[i][p] && shapes[j][p];
                    either += shapes[i][p] || shapes[j][p];
                }
                const double differ = either ? 1.0 - double(both) / double(either) : 0.0;
                std::printf("%s %s %.3f\n", ids[i].c_str(), ids[j].c_str(), differ);
                if (differ < 0.2) {
                    faults.push_back(ids[i] + " and " + ids[j] + " share " + std::to_string(int(100 - differ * 100)) +
                                     "% of their outline");
                }
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}
