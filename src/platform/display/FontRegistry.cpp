/*
 * Resolves embedded-font ids to font files and keeps the answers. A lookup goes from files mapped
 * by hand, through remembered results, to a fontconfig match and at last the fallback face; the
 * chain for an id starts with that result and appends the shared coverage faces. The const lookups
 * fill the caches as they go, so replacing the fallback has to empty those that may hold the old
 * one.
 */
#include "platform/display/FontRegistry.h"

#include "platform/text/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

std::shared_ptr<FontRegistry>& current() {
    // Built on first use and handed out by reference, so that setInstance can swap the pointer
    // itself.
    static std::shared_ptr<FontRegistry> registry = std::make_shared<FontRegistry>();
    return registry;
}

// The faces the game's embedded-font ids stand for.
const char* patternFor(const std::string& id) {
    // A null answer sends fileFor straight to the fallback face.
    if (id == "Ba93")
        return "DejaVu Sans:bold";
    if (id == "enCatName")
        return "Comfortaa";
    return nullptr;
}

const char* FALLBACK_PATTERN = "WenQuanYi Micro Hei";

// After an id's own face: Han, kana and full-width forms, then the symbols and accented Latin
// that neither display face nor the CJK face draws.
const char* COVERAGE_PATTERNS[] = {"WenQuanYi Micro Hei", "DejaVu Sans"};

bool fontconfigReady() {
    // Runs once; a failed start is remembered too, and every later search then returns empty
    // without trying again.
    static const bool ready = [] {
        if (!FcInit())
            return false;
        // fontconfig's loaded configuration is released at exit, so leak checkers see a clean run.
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ready;
}

} // namespace

FontRegistry::FontRegistry() = default;

FontRegistry& FontRegistry::instance() {
    return *current();
}

// Null installs a fresh registry, so instance() always has one to return. The caller gets the old
// one back; a reference taken earlier from instance() lives only as long as someone holds that
// pointer.
std::shared_ptr<FontRegistry> FontRegistry::setInstance(std::shared_ptr<FontRegistry> registry) {
    auto old = current();
    current() = registry ? std::move(registry) : std::make_shared<FontRegistry>();
    return old;
}

std::string FontRegistry::findFont(const std::string& pattern) {
    if (!fontconfigReady())
        return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat)
        return {};
    // Must be read before the substitution below, which can add other families to the pattern and
    // would hide which one was asked for.
    std::string wantedFamily;
    FcChar8* fam = nullptr;
    if (FcPatternGetString(pat, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
        wantedFamily = asciiLower(reinterpret_cast<const char*>(fam));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match)
        return {};
    std::string file;
    // fontconfig always offers some face; only one of the asked family will do, so that a
    // missing face falls back to the registry's own fallback instead.
    bool familyOk = wantedFamily.empty();
    // A face can carry several family names, so each is compared, without regard to ASCII case,
    // until one fits or the list ends.
    for (int i = 0; !familyOk; ++i) {
        FcChar8* got = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, i, &got) != FcResultMatch)
            break;
        familyOk = asciiLower(reinterpret_cast<const char*>(got)) == wantedFamily;
    }
    FcChar8* path = nullptr;
    if (familyOk && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    // The path belongs to the matched pattern, so it is copied into file before the pattern goes.
    FcPatternDestroy(match);
    return file;
}

std::string FontRegistry::fileFor(const std::string& fontId, bool bold) const {
    // Bold has a key of its own: for "enCatName" in bold, "enCatName:bold" is looked up first,
    // then a mapping of plain "enCatName", and only then the remembered results.
    std::string key = bold ? fontId + ":bold" : fontId;
    if (auto it = explicit_.find(key); it != explicit_.end())
        return it->second;
    if (auto it = explicit_.find(fontId); it != explicit_.end())
        return it->second;
    if (auto it = found_.find(key); it != found_.end())
        return it->second;
    std::string file;
    if (const char* pattern = patternFor(fontId)) {
        std::string p = pattern;
        // "Comfortaa" becomes "Comfortaa:bold", while a pattern that is bold already stays as it
        // is.
        if (bold && p.find(":bold") == std::string::npos)
            p += ":bold";
        file = findFont(p);
        if (file.empty() && bold)
            file = findFont(pattern);
    }
    if (file.empty())
        file = fallbackFile();
    // A fallback answer is remembered under the id as well, even an empty one, so the search is
    // not repeated.
    found_[key] = file;
    return file;
}

std::vector<std::string> FontRegistry::chainFor(const std::string& fontId, bool bold) const {
    std::vector<std::string> chain;
    // Skips empty names and repeats, so a face that is both the id's own and a coverage face is
    // asked once, at its earliest place.
    auto add = [&chain](const std::string& file) {
        if (!file.empty() && std::find(chain.begin(), chain.end(), file) == chain.end())
            chain.push_back(file);
    };
    add(fileFor(fontId, bold));
    // Filled once and shared by all ids. Faces that were not found are stored as empty strings, so
    // an empty vector means only that the search has not run yet.
    if (coverage_.empty()) {
        for (const char* pattern : COVERAGE_PATTERNS)
            coverage_.push_back(findFont(pattern));
        coverage_.push_back(fallbackFile());
    }
    for (const std::string& file : coverage_)
        add(file);
    return chain;
}

std::string FontRegistry::findFontWithChar(char32_t codePoint) {
    if (!fontconfigReady())
        return {};
    FcPattern* pat = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    // Either allocation may have failed alone, so whichever succeeded is released.
    if (!pat || !set) {
        if (pat)
            FcPatternDestroy(pat);
        if (set)
            FcCharSetDestroy(set);
        return {};
    }
    FcCharSetAddChar(set, FcChar32(codePoint));
    // The pattern takes its own reference to the set, which is why the set is still destroyed
    // separately at the end.
    FcPatternAddCharSet(pat, FC_CHARSET, set);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    std::string file;
    // fontconfig answers with its best face even when none has the character.
    FcCharSet* has = nullptr;
    FcChar8* path = nullptr;
    if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, FcChar32(codePoint)) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        path)
        file = reinterpret_cast<const char*>(path);
    if (match)
        FcPatternDestroy(match);
    FcCharSetDestroy(set);
    return file;
}

// No cache needs clearing here, because fileFor asks the mappings before its remembered results.
void FontRegistry::map(const std::string& fontId, const std::string& file) {
    explicit_[fontId] = file;
}

std::string FontRegistry::fallbackFile() const {
    // A found face is kept; while none is found, each call searches again.
    if (fallback_.empty()) {
        fallback_ = findFont(FALLBACK_PATTERN);
        if (fallback_.empty())
            fallback_ = findFont("DejaVu Sans");
    }
    return fallback_;
}

void FontRegistry::setFallbackFile(const std::string& file) {
    // An empty name makes the next fallbackFile() search through fontconfig again.
    fallback_ = file;
    found_.clear();
    coverage_.clear();
}

} // namespace platform
