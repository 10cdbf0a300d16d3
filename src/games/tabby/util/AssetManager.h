#pragma once

#include <functional>
#include <string>

namespace tabby {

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
    // Both sets read at once from the application folder, without the scheduler: what the
    // server checks requests against. False at the first table that cannot be read.
    static bool loadTablesNow(const std::string& lang);
};

} // namespace tabby
