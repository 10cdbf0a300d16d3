/*
 * Turns a location kind, a folder and a file name into one path or address, using a table with one
 * root per kind. The table is filled with defaults on first use, and setRoot() changes its entries
 * but adds none. resolve() answers with the empty text when it refuses, so its callers test for
 * that before they touch a file.
 */
#include "util/files/TulaParameter.h"

#include "util/files/DebugLog.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace util {

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string home() {
    return envOr("HOME", ".");
}

// Desktop defaults; the application replaces them from its options (--app-dir, --storage-dir).
std::map<std::string, std::string, std::less<>>& roots() {
    // The environment is read once, when this is first called; later changes to it have no effect.
    // std::less<> lets find() take a string_view without building a string.
    static std::map<std::string, std::string, std::less<>> r{
        {std::string(TulaParameter::FILE_TYPE_APP), "."},
        {std::string(TulaParameter::FILE_TYPE_STORAGE), envOr("XDG_DATA_HOME", home() + "/.local/share") + "/pawbury"},
        {std::string(TulaParameter::FILE_TYPE_Doc), envOr("XDG_DOCUMENTS_DIR", home() + "/Documents")},
        {std::string(TulaParameter::FILE_TYPE_HTTP), ""},
    };
    return r;
}

// A relative path that stays below its root: no root name, no leading "/", no "..".
bool staysBelowRoot(std::string_view part) {
    const fs::path p{std::string(part)};
    if (p.has_root_path()) {
        return false;
    }
    // Whole elements are compared, so "a..b/c" passes, while "a/../b" is refused even though it
    // would end inside the root.
    for (const auto& element : p) {
        if (element == "..") {
            return false;
        }
    }
    return true;
}

// Leaves one slash at the joint: "base/" and "/pics" give "base/pics". An empty base gets no
// slash, so a folder that is itself a full address stays intact.
std::string joinUrl(std::string base, std::string_view part) {
    if (part.empty()) {
        return base;
    }
    if (!base.empty() && base.back() != '/') {
        base.push_back('/');
    }
    while (!part.empty() && part.front() == '/') {
        part.remove_prefix(1);
    }
    base.append(part);
    return base;
}

} // namespace

void TulaParameter::setRoot(std::string_view kind, std::string root) {
    auto it = roots().find(kind);
    if (it == roots().end()) {
        DebugLog::write("TulaParameter: unknown location kind " + std::string(kind));
        return;
    }
    it->second = std::move(root);
}

std::string TulaParameter::root(std::string_view kind) {
    auto it = roots().find(kind);
    return it == roots().end() ? std::string() : it->second;
}

bool TulaParameter::isKnownKind(std::string_view kind) {
    return roots().find(kind) != roots().end();
}

bool TulaParameter::isWritable(std::string_view kind) {
    return kind == FILE_TYPE_STORAGE || kind == FILE_TYPE_Doc;
}

std::string TulaParameter::resolve(std::string_view kind, std::string_view folder, std::string_view fileName) {
    if (!isKnownKind(kind)) {
        DebugLog::write("TulaParameter: unknown location kind " + std::string(kind));
        return {};
    }
    // Addresses leave before the path steps, since lexically_normal() would shrink the double
    // slash after the scheme to one.
    if (kind == FILE_TYPE_HTTP) {
        return joinUrl(joinUrl(root(kind), folder), fileName);
    }
    if (!staysBelowRoot(folder) || !staysBelowRoot(fileName)) {
        DebugLog::write("TulaParameter: refused a path that leaves its root: " + std::string(folder) + " / " +
                        std::string(fileName));
        return {};
    }
    // The check above must come first: appending an absolute path with /= would replace the root.
    // Empty parts are skipped because appending one adds a trailing slash. With root ".", folder
    // "art" and name "a.png" the result is "art/a.png".
    fs::path p = root(kind);
    if (!folder.empty()) {
        p /= std::string(folder);
    }
    if (!fileName.empty()) {
        p /= std::string(fileName);
    }
    return p.lexically_normal().string();
}

} // namespace util
