/*
 * Draws library symbols into bitmaps, either one symbol at a chosen scale or a captioned grid of
 * many. Both paths get their object from instance(), which looks the symbol up, picks the frame or
 * label and stops the nested clips, so a picture does not depend on playback. The bounds of that
 * object then decide the matrix that places it. cellsOfPackage() draws nothing: it lists cells
 * that renderSheet() can lay out. A missing symbol or label comes back as null with a message.
 */
#include "PreviewRenderer.h"

#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/AssetPackage.h"
#include "util/display/SymbolLibrary.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr std::uint32_t SHEET_BACKGROUND = 0xfffff6e6; // the cream of the game's panels
constexpr std::uint32_t CELL_BACKGROUND = 0xffffffff;
constexpr std::uint32_t CAPTION_COLOR = 0x6b4a3a;

// Clips play by themselves; a preview holds the chosen frame on every nested clip's first.
void holdStill(platform::DisplayObject& obj) {
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&obj)) {
        clip->stop();
    }
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&obj)) {
        for (int i = 0; i < sprite->numChildren(); ++i) {
            holdStill(*sprite->getChildAt(i));
        }
    }
}

} // namespace

std::shared_ptr<platform::DisplayObject> PreviewRenderer::instance(const std::string& symbol, int frame,
                                                                   const std::string& label, std::string* error) const {
    if (!library_.has(symbol)) {
        if (error) {
            *error = "no symbol \"" + symbol + "\"";
        }
        return nullptr;
    }
    auto clip = library_.create(symbol);
    // A label wins over the frame number. frameOfLabel() gives 0 for an unknown one, which cannot
    // be a real frame as they count from 1.
    if (!label.empty()) {
        if (clip->frameOfLabel(label) == 0) {
            if (error) {
                *error = "symbol \"" + symbol + "\" has no label \"" + label + "\"";
            }
            return nullptr;
        }
        clip->gotoAndStop(label);
    } else {
        clip->gotoAndStop(std::max(frame, 1));
    }
    // Has to follow the choice of frame, so that it reaches the children present on that frame.
    holdStill(*clip);
    return clip;
}

std::shared_ptr<platform::BitmapData> PreviewRenderer::renderSymbol(const std::string& symbol, int frame,
                                                                    const std::string& label, float scale,
                                                                    std::string* error) const {
    auto obj = instance(symbol, frame, label, error);
    if (!obj) {
        return nullptr;
    }
    platform::Rect b = obj->getBounds(obj.get());
    // A symbol without bounds still gives a picture: 16 + 2 * 8 makes 32 by 32 pixels at scale 1.
    if (b.isEmpty()) {
        b = {0, 0, 16, 16};
    }
    const float margin = 8;
    // The margin is in symbol units and grows with the scale: bounds 100 wide at scale 2 give (100
    // + 16) * 2 = 232 pixels. Rounding up keeps a last partial pixel.
    int w = int(std::ceil((b.width + 2 * margin) * scale));
    int h = int(std::ceil((b.height + 2 * margin) * scale));
    auto out = std::make_shared<platform::BitmapData>(w, h, true, 0x00000000);
    // The right-hand matrix applies first: the top left corner of the bounds, which need not be
    // the origin, moves to (8, 8) and is then scaled.
    platform::Matrix m =
        platform::Matrix::scaling(scale, scale) * platform::Matrix::translation(margin - b.x, margin - b.y);
    out->draw(*obj, &m);
    return out;
}

std::shared_ptr<platform::BitmapData> PreviewRenderer::renderSheet(const std::vector<Cell>& cells, int columns,
                                                                   int cellSize,
                                                                   std::vector<std::string>* errors) const {
    // Columns do not exceed the cells, so a short list gives a narrow sheet. An empty list or a
    // zero gives one column, which keeps the divisions below valid.
    columns = std::max(1, std::min(columns, int(cells.size())));
    const int captionHeight = 22;
    const int gap = 10;
    int rows = (int(cells.size()) + columns - 1) / columns;
    int w = gap + columns * (cellSize + gap);
    int h = gap + std::max(rows, 1) * (cellSize + captionHeight + gap);
    auto sheet = std::make_shared<platform::BitmapData>(w, h, true, SHEET_BACKGROUND);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        int cx = gap + int(i % std::size_t(columns)) * (cellSize + gap);
        int cy = gap + int(i / std::size_t(columns)) * (cellSize + captionHeight + gap);
        sheet->fillRect({float(cx), float(cy), float(cellSize), float(cellSize)}, CELL_BACKGROUND);
        std::string error;
        auto obj = instance(cell.symbol, cell.frame, cell.label, &error);
        // A failed cell keeps its white square and its place, as positions come from i alone, but
        // gets no caption.
        if (!obj) {
            if (errors) {
                errors->push_back(error);
            }
            continue;
        }
        platform::Rect b = obj->getBounds(obj.get());
        if (!b.isEmpty()) {
            // Leaves 4 pixels free on each side. With cellSize 160, a 304 by 100 symbol gets
            // min(0.5, 1.52) = 0.5; a 20 by 20 one would get 7.6 and is capped at 2.
            float fit = std::min(float(cellSize - 8) / b.width, float(cellSize - 8) / b.height);
            fit = std::min(fit, 2.0f);
            // Read from right to left: the centre of the bounds goes to the origin, is scaled
            // there, then moves to the centre of the cell.
            platform::Matrix m =
                platform::Matrix::translation(float(cx) + float(cellSize) / 2, float(cy) + float(cellSize) / 2) *
                platform::Matrix::scaling(fit, fit) *
                platform::Matrix::translation(-(b.x + b.width / 2), -(b.y + b.height / 2));
            platform::Rect clip{float(cx), float(cy), float(cellSize), float(cellSize)};
            sheet->draw(*obj, &m, nullptr, &clip);
        }
        platform::TextField caption;
        caption.setFontId("enCatName");
        caption.setSize(13);
        caption.setColor(CAPTION_COLOR);
        caption.setAlign(platform::TextAlign::Center);
        caption.setWidth(float(cellSize));
        caption.setHeight(float(captionHeight));
        caption.setText(cell.caption.empty() ? cell.symbol : cell.caption);
        platform::Matrix at = platform::Matrix::translation(float(cx), float(cy + cellSize + 2));
        sheet->draw(caption, &at);
    }
    return sheet;
}

std::vector<PreviewRenderer::Cell>
PreviewRenderer::cellsOfPackage(const std::string& packageName, bool everyLabel,
                                const std::function<bool(const std::string&)>& skip) const {
    std::vector<Cell> cells;
    auto package = library_.package(packageName);
    if (!package) {
        return cells;
    }
    for (const std::string& name : package->symbolNames()) {
        if (skip && skip(name)) {
            continue;
        }
        auto clip = package->create(name);
        if (everyLabel && !clip->labels().empty()) {
            for (const auto& l : clip->labels()) {
                // Frame 0 is a filler here, as instance() goes by the label.
                cells.push_back({name, 0, l.name, name + " · " + l.name});
            }
        } else {
            cells.push_back({name, 1, "", name});
        }
    }
    return cells;
}

} // namespace tools
