#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class BitmapData;
class DisplayObject;
} // namespace platform

namespace util {
class SymbolLibrary;
}

namespace tools {

// PreviewRenderer: draws symbols of loaded packages into pictures, one at a chosen frame or
// label, or a contact sheet of many, so art can be reviewed as a picture.
class PreviewRenderer {
public:
    explicit PreviewRenderer(const util::SymbolLibrary& library) : library_(library) {}

    // One symbol at a frame (1-based; 0 keeps the first) or label, framed by its bounds plus a
    // margin, at a scale. Null (with `error` set) when the symbol or label is missing.
    std::shared_ptr<platform::BitmapData> renderSymbol(const std::string& symbol, int frame, const std::string& label,
                                                       float scale, std::string* error) const;

    struct Cell {
        std::string symbol;
        int frame = 0;
        std::string label;
        std::string caption;
    };
    // A grid of cells, each scaled to fit a square of cellSize pixels with its caption under it.
    std::shared_ptr<platform::BitmapData> renderSheet(const std::vector<Cell>& cells, int columns, int cellSize,
                                                      std::vector<std::string>* errors) const;

    // Every frame label of every symbol of a package, or the first frame of those without;
    // symbols for which `skip` is true are left out without being made.
    std::vector<Cell> cellsOfPackage(const std::string& packageName, bool everyLabel,
                                     const std::function<bool(const std::string&)>& skip = nullptr) const;

private:
    std::shared_ptr<platform::DisplayObject> instance(const std::string& symbol, int frame, const std::string& label,
                                                      std::string* error) const;
    const util::SymbolLibrary& library_;
};

} // namespace tools
