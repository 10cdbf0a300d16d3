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
    // stops here, and the file is kept as it is until a login completes (see isFileUnreadable).
    static void loadData(std::function<void()> continuation);

    // Writes the whole file from the arguments and the record's tutorial, story and account
    // fields; the record itself is left as it is. The file's Version is always the parameters
    // table's, whatever version is passed. Returns false (logged) when the file could not be
    // written, or was not because it is held (isFileUnreadable); the game goes on with the
    // record in memory.
    static bool updateSettingXml(const std::string& lang = "", bool isNew = true, bool soundMuted = false,
                                 bool musicMuted = false, bool isRate = false, bool isFans = false,
                                 const std::string& version = "1.0.0", int sensitivity = 2);

    // The file of this run exists but could not be read, and no login has completed since. It may
    // hold the only copy of the account id (the server keeps just a hash), so until a login
    // gives the record an account again nothing is written over it.
    static bool isFileUnreadable();
    // A login has completed: the record may be written again. The first write after an
    // unreadable file moves that file aside as BAD_FILE_NAME, where it can still be recovered.
    static void loginCompleted();
    static constexpr std::string_view BAD_FILE_NAME = "BaseSetting.dat.bad";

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

private:
    // The file failed to read this run and has not been moved aside yet.
    static inline bool unreadable_ = false;
    // A login completed after the failed read, so the next write may move the file aside.
    static inline bool writeReleased_ = false;
};

} // namespace tabby
