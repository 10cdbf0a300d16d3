// pawbury-preview: renders symbols of asset packages to PNG, headless, for reviewing art.
//
//   pawbury-preview [--lib DIR]... PACKAGE.pkg... --symbol NAME [--frame N | --label L] [--scale S] -o OUT.png
//   pawbury-preview [--lib DIR]... PACKAGE.pkg... --sheet [--labels] [--columns N] [--cell PX] -o OUT.png
//   pawbury-preview [--lib DIR]... PACKAGE.pkg... --check
//
// Every package named, and every .pkg file in each --lib folder, is loaded into one library,
// so symbols may use symbols of other packages. --sheet draws every symbol of the named
// packages (with --labels, every labelled frame); --check renders every symbol at every label
// and exits non-zero if any fails.

#include "PreviewRenderer.h"
#include "SymbolCycles.h"
#include "platform/display/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SdlBackends.h"
#include "util/display/AssetPackage.h"
#include "util/display/SymbolLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// {"A", "B", "A"} becomes "A -> B -> A"; the arrow is left out while out is still empty.
std::string joined(const std::vector<std::string>& chain) {
    std::string out;
    for (const auto& s : chain) {
        out += (out.empty() ? "" : " -> ") + s;
    }
    return out;
}

// Returns the exit status 2, so that main can print the help and end in one statement.
int usage() {
    std::fprintf(stderr, "usage: pawbury-preview [--lib DIR]... PACKAGE.pkg... (--symbol NAME [--frame N | --label L]"
                         " [--scale S] | --sheet [--labels] [--columns N] [--cell PX] | --check) [-o OUT.png]\n");
    return 2;
}

} // namespace

// Loads all packages, then takes one of three paths: --check draws everything and saves nothing,
// --sheet draws a grid, and otherwise one symbol is drawn. --check wins when several are given,
// then --sheet. Status 2 means wrong usage, 1 a failure.
int main(int argc, char** argv) {
    platform::installSdlBackends();
    std::vector<std::string> libs, files;
    std::string symbol, label, out;
    int frame = 0, columns = 8, cell = 160;
    float scale = 1;
    bool sheet = false, labels = false, check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A missing value gives an empty string instead of an error: a final --columns yields 0,
        // which renderSheet() raises to 1, and a final -o leaves out empty, which ends in usage().
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--lib") {
            libs.push_back(next());
        } else if (a == "--symbol") {
            symbol = next();
        } else if (a == "--frame") {
            frame = std::atoi(next().c_str());
        } else if (a == "--label") {
            label = next();
        } else if (a == "--scale") {
            scale = std::strtof(next().c_str(), nullptr);
        } else if (a == "--sheet") {
            sheet = true;
        } else if (a == "--labels") {
            labels = true;
        } else if (a == "--columns") {
            columns = std::atoi(next().c_str());
        } else if (a == "--cell") {
            cell = std::atoi(next().c_str());
        } else if (a == "--check") {
            check = true;
        } else if (a == "-o") {
            out = next();
        } else if (a == "--help" || a == "-h") {
            return usage();
        } else if (!a.empty() && a[0] != '-') {
            files.push_back(a);
        } else {
            return usage();
        }
    }
    if (files.empty() && libs.empty()) {
        return usage();
    }
    // A failure here is reported but neither ends the run nor changes its status.
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "pawbury-preview: text is unavailable: %s\n", TTF_GetError());
    }

    util::SymbolLibrary library;
    // Kept in step with the library: a file goes in right after the library has accepted it,
    // because the order decides which package answers for a name that several have.
    tools::SymbolCycles cycles;
    int failures = 0;
    auto start = std::chrono::steady_clock::now();
    for (const std::string& dir : libs) {
        std::error_code ec;
        // With the error_code, a folder that cannot be opened gives an empty loop instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.path().extension() == ".pkg") {
                if (library.loadFile(entry.path().string())) {
                    cycles.addPackageFile(entry.path().string());
                } else {
                    ++failures;
                }
            }
        }
    }
    // --sheet draws only the packages named on the command line; those from --lib just supply
    // symbols to them. The named ones are loaded last, so cycles looks in them first for a name
    // found in both.
    std::vector<std::string> named;
    for (const std::string& f : files) {
        auto p = library.loadFile(f);
        failures += p == nullptr;
        if (p) {
            named.push_back(p->name());
            cycles.addPackageFile(f);
        }
    }
    auto loaded = std::chrono::steady_clock::now();
    tools::PreviewRenderer renderer(library);
    // A symbol that contains itself would be drawn without end; it is refused instead.
    auto refused = [&cycles](const std::string& name, std::string* error) {
        // front() is the first symbol met again. For A in the loop A, B, A it is A itself; for a C
        // that uses A it is still A, so the message points to A and not to C.
        const auto chain = cycles.cycleFrom(name);
        if (chain.empty()) {
            return false;
        }
        *error = "symbol \"" + name + "\" " +
                 (chain.front() == name ? std::string("contains itself")
                                        : "uses \"" + chain.front() + "\", which contains itself") +
                 " (" + joined(chain) + "); not drawn";
        return true;
    };

    if (check) {
        std::vector<std::string> errors;
        std::vector<tools::PreviewRenderer::Cell> cells;
        // Records the message and returns true, which makes cellsOfPackage() skip the symbol; one
        // that contains itself would otherwise reach the drawing loop below.
        auto refuseInto = [&refused, &errors](const std::string& name) {
            std::string error;
            if (refused(name, &error)) {
                errors.push_back(error);
                return true;
            }
            return false;
        };
        // Covers each loaded package, also those from --lib, unlike --sheet.
        for (const auto& p : library.packages()) {
            auto c = renderer.cellsOfPackage(p->name(), true, refuseInto);
            cells.insert(cells.end(), c.begin(), c.end());
        }
        for (const auto& c : cells) {
            std::string error;
            // The picture is thrown away; what counts is whether one came back.
            if (!renderer.renderSymbol(c.symbol, c.frame, c.label, 1, &error)) {
                errors.push_back(error);
            }
        }
        for (const auto& e : errors) {
            std::fprintf(stderr, "pawbury-preview: %s\n", e.c_str());
        }
        auto done = std::chrono::steady_clock::now();
        // The first number counts only cells that reached drawing. The failed count also takes in
        // refused symbols and packages that did not load, so it can be the larger one.
        std::printf("checked %zu symbol frames of %zu packages: load %.1f ms, draw %.1f ms, %zu failed\n", cells.size(),
                    library.packages().size(), std::chrono::duration<double, std::milli>(loaded - start).count(),
                    std::chrono::duration<double, std::milli>(done - loaded).count(), errors.size() + failures);
        TTF_Quit();
        return errors.empty() && failures == 0 ? 0 : 1;
    }

    // Tested only now because --check writes no file.
    if (out.empty()) {
        return usage();
    }
    std::shared_ptr<platform::BitmapData> picture;
    if (sheet) {
        std::vector<tools::PreviewRenderer::Cell> cells;
        std::vector<std::string> errors;
        auto refuseInto = [&refused, &errors](const std::string& name) {
            std::string error;
            if (refused(name, &error)) {
                errors.push_back(error);
                return true;
            }
            return false;
        };
        for (const std::string& n : named) {
            auto c = renderer.cellsOfPackage(n, labels, refuseInto);
            cells.insert(cells.end(), c.begin(), c.end());
        }
        // Errors do not stop the sheet: it still goes on to be saved, with empty squares for
        // failed cells, and the status becomes 1.
        picture = renderer.renderSheet(cells, columns, cell, &errors);
        for (const auto& e : errors) {
            std::fprintf(stderr, "pawbury-preview: %s\n", e.c_str());
            ++failures;
        }
    } else {
        std::string error;
        // Has to come before renderSymbol(), which does not look for cycles itself.
        if (refused(symbol, &error)) {
            std::fprintf(stderr, "pawbury-preview: %s\n", error.c_str());
            return 1;
        }
        picture = renderer.renderSymbol(symbol, frame, label, scale, &error);
        if (!picture) {
            std::fprintf(stderr, "pawbury-preview: %s\n", error.c_str());
            return 1;
        }
    }
    if (!platform::ImageCodec::savePng(*picture, out)) {
        std::fprintf(stderr, "pawbury-preview: cannot write %s\n", out.c_str());
        return 1;
    }
    TTF_Quit();
    // A package that failed to load gives 1 even when the picture was written.
    return failures == 0 ? 0 : 1;
}
