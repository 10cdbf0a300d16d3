// pawbury-cat-gallery: review sheets of the cat figure and the item pictures as the game
// draws them: real RoleSprites tinted by the real palette, in every phase and action, and every
// item picture through the same calls the screens make.
//
//   pawbury-cat-gallery --app-dir DIR --out DIR
//
// DIR holds tabby/... like the application folder (the build's app folder), or the source
// assets when --source is given (images/ and datas/ directly under it).

#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/ui/GuiColors.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SdlBackends.h"
#include "platform/time/Scheduler.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"

#include <SDL_ttf.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

const char* const ACTIONS[] = {"Normal", "Walk",  "Sleep", "Sit",   "Jump", "WatchTV",
                               "Eat",    "Swoop", "Back",  "Touch", "Home"};
constexpr std::uint32_t BACKGROUND = 0xfff6e6;
constexpr std::uint32_t CELL = 0xfffdf7;

// draw is stored here and runs only when sheet() reaches the cell, with the cell's top left corner
// and side length. Whatever it captures must therefore live until then, which is why the cells
// below hold shared pointers by value.
struct Cell {
    std::function<void(platform::BitmapData&, float x, float y, float size)> draw;
    std::string caption;
};

void label(platform::BitmapData& sheet, const std::string& text, float x, float y, float w, float size = 12,
           platform::TextAlign align = platform::TextAlign::Center) {
    platform::TextField caption;
    caption.setFontId("enCatName");
    caption.setSize(size);
    caption.setColor(0x4a3728);
    caption.setAlign(align);
    caption.setWidth(w);
    caption.setHeight(size * 1.6f);
    caption.setText(text);
    platform::Matrix at = platform::Matrix::translation(x, y);
    sheet.draw(caption, &at);
}

// A grid with a title row and a caption under each cell; rowTitles (when given) sit left.
std::shared_ptr<platform::BitmapData> sheet(const std::string& title, const std::vector<std::vector<Cell>>& rows,
                                            const std::vector<std::string>& rowTitles, int cellSize) {
    // The left margin grows to 130 only when there are row titles to hold. Nine titled rows of
    // eleven cells of 110 give a width of 130 + 11 × 116 = 1406 and a height of 34 + 9 × 134 + 6 =
    // 1246.
    const int gap = 6, caption = 18, left = rowTitles.empty() ? gap : 130, top = 34;
    std::size_t columns = 0;
    for (const auto& r : rows) {
        columns = std::max(columns, r.size());
    }
    const int w = left + int(columns) * (cellSize + gap);
    const int h = top + int(rows.size()) * (cellSize + caption + gap) + gap;
    auto out = std::make_shared<platform::BitmapData>(w, h, false, 0xff000000 | BACKGROUND);
    label(*out, title, float(gap), 6, float(w), 18, platform::TextAlign::Left);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const float y = float(top + int(r) * (cellSize + caption + gap));
        if (r < rowTitles.size()) {
            label(*out, rowTitles[r], float(gap), y + float(cellSize) / 2 - 10, float(left - gap * 2), 12,
                  platform::TextAlign::Left);
        }
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const float x = float(left + int(c) * (cellSize + gap));
            out->fillRect({x, y, float(cellSize), float(cellSize)}, 0xff000000 | CELL);
            rows[r][c].draw(*out, x, y, float(cellSize));
            label(*out, rows[r][c].caption, x, y + float(cellSize), float(cellSize), 11);
        }
    }
    return out;
}

// Draws a display object fitted into a cell, its bounds centred.
void drawFitted(platform::BitmapData& into, const platform::DisplayObject& object, float x, float y, float size) {
    // Bounds are taken in the object's own coordinates, so its position on a parent plays no part.
    // Empty bounds are turned away before the divisions below.
    const platform::Rect b = object.getBounds(&object);
    if (b.isEmpty()) {
        return;
    }
    // The smaller ratio fits both sides and keeps the proportions: bounds of 200 × 100 in a cell
    // of 100 give min(0.45, 0.9) = 0.45, a picture of 90 × 45 with margins of 5 and 27.5.
    const float s = std::min(size * 0.9f / b.width, size * 0.9f / b.height);
    platform::Matrix m =
        platform::Matrix::translation(x + (size - b.width * s) / 2 - b.x * s, y + (size - b.height * s) / 2 - b.y * s) *
        platform::Matrix::scaling(s, s);
    into.draw(object, &m);
}

std::shared_ptr<tabby::RoleSprite> figure(const std::string& kind) {
    auto role = std::make_shared<tabby::RoleSprite>();
    role->loadPicture(kind);
    // This program has no frame loop, so the scheduler is ticked by hand to let work queued by the
    // load run before the figure is posed.
    platform::Scheduler::main().tick();
    return role;
}

// Shows the action at its middle frame, where most of them say most.
void pose(tabby::RoleSprite& role, const std::string& action) {
    role.changeAction(action, true);
    // Frames count from 1: a clip of 10 stops at 6 and a clip of one frame at 1. A figure without
    // a current clip stays as changeAction() left it.
    if (auto clip = role.mcCatNow()) {
        clip->gotoAndStop(clip->totalFrames() / 2 + 1);
    }
}

// One scale for every action of a figure, so that the cells of a row compare as the room shows
// them: the largest that lets the widest and the tallest action fit a cell.
float figureScale(tabby::RoleSprite& role, float size) {
    // The huge start value stands for no action measured yet; if every action has empty bounds,
    // the scale falls back to 1. Measuring leaves the figure in the last action of the list, so it
    // must be posed again before it is drawn.
    float s = 1e9f;
    for (const char* action : ACTIONS) {
        pose(role, action);
        const platform::Rect b = role.getBounds(&role);
        if (!b.isEmpty()) {
            s = std::min({s, size * 0.94f / b.width, size * 0.86f / b.height});
        }
    }
    return s < 1e9f ? s : 1.0f;
}

// The figure at that scale: centred across the cell by its drawn bounds, standing on a ground
// line near the cell's bottom.
void drawFigure(platform::BitmapData& into, tabby::RoleSprite& role, float x, float y, float size, float s) {
    const platform::Rect b = role.getBounds(&role);
    if (b.isEmpty()) {
        return;
    }
    // The figure's origin normally stands at 92% of the cell. A figure that reaches far below its
    // origin is lifted so that its lowest point ends at 96%: in a cell of 100 a scaled bottom of 2
    // keeps the origin at 92, while one of 10 moves it up to 86.
    const float ground = std::min(y + size * 0.92f, y + size * 0.96f - b.bottom() * s);
    platform::Matrix m =
        platform::Matrix::translation(x + size / 2 - (b.x + b.width / 2) * s, ground) * platform::Matrix::scaling(s, s);
    into.draw(role, &m);
}

// Cells of a row share one figure object, so each cell sets the figure's colours and then its
// action right before drawing it. Without that, a cell would show what the cell before it left
// behind.
Cell figureCell(const std::shared_ptr<tabby::RoleSprite>& role, const std::string& action, const std::string& caption,
                std::function<void()> tint) {
    return {[role, action, tint](platform::BitmapData& into, float x, float y, float size) {
                // Worked out once per figure (a row shares one), on its first cell; the map keeps the
                // figure alive so that no later figure takes its address.
                static std::map<std::shared_ptr<tabby::RoleSprite>, float> scales;
                tint();
                // A figure new to the map gets 0 from operator[], which marks its scale as not
                // worked out yet. The stored value belongs to the cell size of that first call, so
                // a figure must not be reused on a sheet with another size.
                float& scale = scales[role];
                if (scale <= 0) {
                    scale = figureScale(*role, size);
                }
                pose(*role, action);
                drawFigure(into, *role, x, y, size, scale);
            },
            caption};
}

// Amounts that are not named keep the value the emplaced colours start with. The main colour is
// taken last, so that getFirstColor() sees the finished amounts.
tabby::Cat sampleCat(int phase, std::initializer_list<std::pair<const char*, double>> amounts) {
    tabby::Cat cat;
    cat.phase = phase;
    cat.colors.emplace();
    for (const auto& [name, value] : amounts) {
        cat.colors->at(tabby::AttributeColors::indexOf(name)) = value;
    }
    cat.mainColor = cat.getFirstColor();
    return cat;
}

// A failure is reported and returned, not thrown, so main() can go on to the next sheet and still
// end with an error code.
bool save(const std::shared_ptr<platform::BitmapData>& picture, const std::string& path) {
    if (!platform::ImageCodec::savePng(*picture, path)) {
        std::fprintf(stderr, "pawbury-cat-gallery: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

// Backends and fonts are set up first, then the root and image paths, the packages and the
// palette, all before the first figure is built. The exit code is 2 for wrong arguments, 1 when a
// sheet could not be saved and 0 when all were; an unreadable item table prints a message but does
// not change it.
int main(int argc, char** argv) {
    platform::installSdlBackends();
    std::string appDir, out = ".";
    bool source = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--app-dir" && i + 1 < argc) {
            appDir = argv[++i];
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--source") {
            source = true;
        } else {
            std::fprintf(stderr, "usage: pawbury-cat-gallery --app-dir DIR [--source] [--out DIR]\n");
            return 2;
        }
    }
    if (appDir.empty()) {
        std::fprintf(stderr, "usage: pawbury-cat-gallery --app-dir DIR [--source] [--out DIR]\n");
        return 2;
    }
    TTF_Init();
    // The application folder keeps its pictures under tabby/ and the source assets do not, so this
    // one prefix serves the image paths below.
    const std::string prefix = source ? "" : "tabby/";
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, appDir);
    tabby::RoleSprite::imgPath = prefix + "images/Cats";
    tabby::UiPackage::imgPath = prefix + "images/ui";
    for (const char* pkg : {"Common.pkg", "CatParts.pkg", "Colors.pkg", "Icons.pkg"}) {
        util::SymbolLibrary::main().loadFile(appDir + "/" + prefix + "images/ui/" + pkg);
    }
    auto palette = std::make_shared<tabby::GuiColors>();
    platform::Scheduler::main().tick();

    // The kinds: every package of the cats folder, the block and the kitten first.
    std::vector<std::string> adults;
    for (const auto& entry : std::filesystem::directory_iterator(appDir + "/" + prefix + "images/Cats")) {
        std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".pkg" && stem != "B0001" && stem != "C0001") {
            adults.push_back(stem);
        }
    }
    // Directory order is unspecified; sorting keeps the rows in the same order from run to run.
    std::sort(adults.begin(), adults.end());

    // 1. The young phases in every action, for three sample colourings each.
    struct Sample {
        std::string name;
        int phase;
        tabby::Cat cat;
    };
    std::vector<std::string> titles;
    std::vector<std::vector<Cell>> rows;
    auto addYoung = [&](const std::string& title, int phase, tabby::Cat cat) {
        // Phases 11 and 12 both use C0001; what tells them apart is the phase in the cat handed to
        // the palette.
        auto role = figure(phase == tabby::Cat::CAT_PHASE_BLOCK ? "B0001" : "C0001");
        auto shared = std::make_shared<tabby::Cat>();
        *shared = cat;
        std::vector<Cell> row;
        for (const char* action : ACTIONS) {
            row.push_back(figureCell(role, action, action, [palette, shared, role] {
                // The palette gets a pointer it may write through, so each cell hands over a fresh
                // copy and the shared sample stays as it was for the next action.
                tabby::Cat copy;
                copy = *shared;
                palette->updateCatColor(&copy, role.get());
            }));
        }
        titles.push_back(title);
        rows.push_back(row);
    };
    addYoung("block, red 42", 0, sampleCat(0, {{"red", 42}}));
    addYoung("block, blue 34 green 18", 0, sampleCat(0, {{"blue", 34}, {"green", 18}}));
    addYoung("block, faint (grey)", 0, sampleCat(0, {{"red", 4}}));
    addYoung("kitten, orange 80", 11, sampleCat(11, {{"orange", 80}, {"yellow", 20}, {"blue", 12}}));
    addYoung("kitten, purple 120", 11, sampleCat(11, {{"purple", 120}, {"pink", 40}, {"green", 30}}));
    addYoung("kitten, black 60", 11, sampleCat(11, {{"black", 60}, {"red", 20}}));
    addYoung("tailed, green 170", 12, sampleCat(12, {{"green", 170}, {"yellow", 60}, {"pink", 50}, {"blue", 30}}));
    addYoung("tailed, red 160", 12, sampleCat(12, {{"red", 160}, {"pink", 90}, {"blue", 70}, {"yellow", 40}}));
    addYoung("tailed, blue 190", 12, sampleCat(12, {{"blue", 190}, {"purple", 70}, {"orange", 60}, {"green", 20}}));
    bool ok = save(sheet("Young cats in every action, tinted by the palette", rows, titles, 110),
                   out + "/cats-gallery-young.png");

    // 2. The palette over the young phases: every pure colour at three intensities, and blends.
    rows.clear();
    titles.clear();
    const char* colours[] = {"red", "pink", "orange", "yellow", "green", "black", "blue", "purple"};
    for (int phase : {0, 11, 12}) {
        // Blocks are tried at 20, 45 and 49, the two later phases at 60, 110 and 190. That makes
        // nine rows, each with a figure of its own.
        for (double v : {phase == 0 ? 20.0 : 60.0, phase == 0 ? 45.0 : 110.0, phase == 0 ? 49.0 : 190.0}) {
            auto role = figure(phase == 0 ? "B0001" : "C0001");
            std::vector<Cell> row;
            for (const char* c : colours) {
                // A second colour goes in at a third of the first, so at 60 the red column has red
                // 60 and green 20. The green column takes blue instead, since naming green twice
                // would overwrite its own amount: 60 would become 20.
                auto cat = std::make_shared<tabby::Cat>();
                *cat = sampleCat(phase, {{c, v}, {c == std::string("green") ? "blue" : "green", v / 3}});
                row.push_back(figureCell(role, "Normal", c, [palette, cat, role] {
                    tabby::Cat copy;
                    copy = *cat;
                    palette->updateCatColor(&copy, role.get());
                }));
            }
            rows.push_back(row);
            titles.push_back(std::string(phase == 0    ? "block"
                                         : phase == 11 ? "kitten"
                                                       : "tailed") +
                             " at " + std::to_string(int(v)));
        }
    }
    // save() stands before ok in the condition, because && would otherwise skip writing this sheet
    // after an earlier failure.
    ok = save(sheet("Every colour of the palette on the young phases", rows, titles, 100),
              out + "/cats-gallery-colours.png") &&
         ok;

    // 3. Every adult kind in every action, at the adult scale; the no-result kind in each colour.
    rows.clear();
    titles.clear();
    for (const std::string& kind : adults) {
        auto role = figure(kind);
        auto cat = std::make_shared<tabby::Cat>();
        cat->phase = tabby::Cat::CAT_PHASE_ADULD_NORMAL;
        cat->catid = kind;
        cat->mainColor = "blue";
        std::vector<Cell> row;
        for (const char* action : ACTIONS) {
            row.push_back(figureCell(role, action, action,
                                     [palette, cat, role] { palette->updateCatColor(cat.get(), role.get()); }));
        }
        rows.push_back(row);
        titles.push_back(kind);
    }
    {
        // Eight cats share this one figure and differ only in their main colour; each cell tints
        // it anew, so the columns can show different colours without a figure for each.
        auto role = figure("C9999");
        std::vector<Cell> row;
        for (const char* c : colours) {
            auto cat = std::make_shared<tabby::Cat>();
            cat->phase = tabby::Cat::CAT_PHASE_ADULD_NORMAL;
            cat->catid = "C9999";
            cat->mainColor = c;
            row.push_back(figureCell(role, "Normal", c,
                                     [palette, cat, role] { palette->updateCatColor(cat.get(), role.get()); }));
        }
        rows.push_back(row);
        titles.push_back("C9999 by main colour");
    }
    ok = save(sheet("Adult kinds in every action", rows, titles, 96), out + "/cats-gallery-adults.png") && ok;

    // 4. Item pictures as the screens get them.
    auto loadTable = [&](const std::string& file, const char* root, auto load) {
        pugi::xml_document doc;
        std::string path = appDir + "/" + (source ? "datas/" : "tabby/datas/") + file;
        if (doc.load_file(path.c_str())) {
            load(doc.child(root));
        } else {
            std::fprintf(stderr, "pawbury-cat-gallery: cannot read %s (plain XML tables: use --source)\n",
                         path.c_str());
        }
    };
    loadTable("BaseItemsGoods_en.xml", "BaseItemsGoods",
              [](const pugi::xml_node& n) { tabby::BaseItemGoods::loadData(n); });
    loadTable("BaseItemsComponent_en.xml", "BaseItemsComponent",
              [](const pugi::xml_node& n) { tabby::BaseItem::loadData(n); });
    rows.clear();
    titles.clear();
    std::vector<Cell> row;
    // An empty row is passed over, which covers a call made before the first cell exists.
    auto flush = [&](const std::string& title) {
        if (!row.empty()) {
            rows.push_back(row);
            titles.push_back(title);
            row.clear();
        }
    };
    std::string type;
    for (const auto& item : tabby::BaseItem::arryItems) {
        // A row ends when the type changes or at 12 cells, so 30 items of one type fill rows of
        // 12, 12 and 6. The check runs before the item is added, so the last row is still open
        // after the loop and needs the flush there.
        if (item->type != type || row.size() == 12) {
            flush(type);
            type = item->type;
        }
        auto entry = item;
        row.push_back({[entry, palette](platform::BitmapData& into, float x, float y, float size) {
                           std::shared_ptr<platform::Bitmap> bmp;
                           // Blocks are picked out first and drawn by the palette; for the rest,
                           // isGoods() decides whether the downcast is allowed. An item that
                           // yields no picture leaves its cell blank above the caption.
                           if (entry->type == tabby::BaseItem::ITEM_TYPE_BLOCK) {
                               bmp = palette->getBlockPic(entry->type, entry->id);
                           } else if (entry->isGoods()) {
                               bmp = tabby::GoodsPicture::getBmpDemo(static_cast<tabby::BaseItemGoods&>(*entry), 80);
                           } else {
                               bmp = tabby::GoodsPicture::getItemComposeBitmap(*entry, 0.8f);
                           }
                           if (bmp) {
                               drawFitted(into, *bmp, x, y, size);
                           }
                       },
                       entry->code()});
    }
    flush(type);
    ok = save(sheet("Every item as its lists show it (blocks as tinted block figures)", rows, {}, 96),
              out + "/items-pictures.png") &&
         ok;

    // 5. The large pictures of the use view, one of each kind.
    rows.clear();
    row.clear();
    for (const char* code : {"T0001", "T0002", "V0003", "V0016", "F0001", "F0013", "B0013", "A0001"}) {
        // The code splits into a one-letter type and the id: T0001 asks for type T and id 0001. A
        // code that is not found is passed over and leaves no empty cell.
        auto goods = tabby::BaseItemGoods::getItemById(std::string(1, code[0]), code + 1);
        if (!goods) {
            continue;
        }
        // Toys, videos and foods get their frames; any other picture is the goods picture itself
        // at scale 1, so the sheet draws that drawing at the cell's size rather than enlarging a
        // small capture of it.
        const char t = code[0];
        std::shared_ptr<platform::DisplayObject> demo =
            (t == 'T' || t == 'V' || t == 'F')
                ? tabby::GoodsPicture::ObjDemo(*goods)
                : std::static_pointer_cast<platform::DisplayObject>(
                      tabby::GoodsPicture::picture(tabby::GoodsPicture::GOODS_PACKAGE, goods->code()));
        row.push_back({[demo](platform::BitmapData& into, float x, float y, float size) {
                           if (demo) {
                               drawFitted(into, *demo, x, y, size);
                           }
                       },
                       code});
    }
    rows.push_back(row);
    ok = save(sheet("Large pictures of the storage screen's use view", rows, {}, 200), out + "/items-large.png") && ok;
    TTF_Quit();
    return ok ? 0 : 1;
}
