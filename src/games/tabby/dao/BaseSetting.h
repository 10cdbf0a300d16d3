#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tabby {

// BaseSetting: the settings kept on the device between runs (language, mute states, tutorial
// progress, the game account), with the scrambled file "BaseSetting.dat" that holds them.
class BaseSetting {
public:
    static inline bool isNew = false;
    static inline bool isSysMust = false;   // sound effects were muted
    static inline bool isMusicMust = false; // music was muted
    static inline bool isRate = false;
    static inline bool isFans = false;
    static inline int sensitivity = 0;
    static inline std::string version;
    static inline std::string lang; // "en", "zh_CN", "zh_TW", "ja" or empty; wins over the system language
    static inline std::string guestId;
    static inline std::string bindingMode; // "facebook" when bound
    static inline std::string bindingId;
    static inline std::string firstname;
    static inline bool PlayStory = false;
    static inline bool TeachNew = false;
    static inline bool TeachFriend = false;
    static inline bool TeachLitter = false;
    static inline bool TeachCollection = false;
    static inline bool TeachEat = false;
    static inline bool TeachFirstCat = false;
    static inline bool TeachVisit = false;
    static inline bool TeachTouch = false;
    static inline bool TeachAlbum = false;
    static inline bool TeachStatus = false;

    static constexpr std::string_view FILE_NAME = "BaseSetting.dat";
    // The folder of the file in the private storage (`pathSave` of Global, which sets it).
    static inline std::string saveFolder = "save";
    // The platform's code of the system language ("zh-TW", "ja", ...), for a new file.
    static inline std::string systemLanguage;

    // Reads the file into the record, then calls the continuation once. Without a file the
    // record gets the values of a new file (language from the system language), the file is
    // written with the language of the system language, and the continuation runs at once (the
    // record's own lang stays empty, so the system language decides this run too). A file that cannot be read,
    // unscrambled or parsed is logged and leaves the record as it was; the continuation still runs, so start-up never
    // stops here, and nothing is written (the next login rewrites the file).
    static void loadData(std::function<void()> continuation);

    // Writes the whole file from the arguments and the record's tutorial, story and account
    // fields; the record itself is left as it is. The file's Version is always the parameters
    // table's, whatever version is passed. Returns false (logged) when the file could not be
    // written; the game goes on with the record in memory.
    static bool updateSettingXml(const std::string& lang = "", bool isNew = true, bool soundMuted = false,
                                 bool musicMuted = false, bool isRate = false, bool isFans = false,
                                 const std::string& version = "1.0.0", int sensitivity = 2);

    // True while at least one of the ten tutorial flags is unset.
    static bool hasTeach();

    // The language a system language code maps to: "zh-CN", "zh-TW" and "ja" to themselves
    // (with "_" for "-"), anything else to "en".
    static std::string mapSystemLanguage(std::string_view systemCode);

    // The plain XML text of the file for the given values (what updateSettingXml scrambles).
    static std::string buildXml(const std::string& lang, bool isNew, bool soundMuted, bool musicMuted, bool isRate,
                                bool isFans, int sensitivity);
    // Fills the record from the plain XML text of a file; false (record untouched) when it does
    // not parse or has no TulaMobile root.
    static bool readXml(std::string_view xml);

    // Back to the values before any file was read (tests).
    static void reset();
};

} // namespace tabby
