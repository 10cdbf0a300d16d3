#pragma once

#include <functional>
#include <string>

namespace tabby {

class CatalogueSet;

// Reads the game's data tables through the loading queue: the four that hold for every
// language once at start-up, and the five of a language at start-up and at each change.
class AssetManager {
public:
    static constexpr const char* LANGUAGES[4] = {"en", "zh_CN", "zh_TW", "ja"};

    // The session id of the last login, sent with every later request.
    static inline std::string sessionId;

    // BaseParameters, BaseRooms, BaseCompose, BaseToilet.
    static bool loadBaseXml(std::function<void()> onDone);
    // Empties the catalogue, then AllTag, BaseItemsGoods, BaseCats, BaseItemsComponent and
    // BaseShopGoods of the language, so every language table afterwards holds lang only.
    static bool loadLanguageXml(const std::string& lang, std::function<void()> onDone);
    // Both sets read at once from the application folder, without the scheduler, into the
    // process-wide lists (and AllTag). False at the first table that cannot be read, with the
    // lists as they were and the failure in AssetLoader::lastError().
    static bool loadTablesNow(const std::string& lang);
    // Every table the rules read, of lang, from the application folder appDir, into a value and
    // nothing else: any thread may call it. A table that is missing or unreadable throws
    // std::runtime_error naming the file.
    static CatalogueSet readTables(const std::string& appDir, const std::string& lang);
};

} // namespace tabby
