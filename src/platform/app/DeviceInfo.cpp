/*
 * Picks the language and the application, storage and documents folders from the options and
 * environment, and prepares the storage folder on disk. The resolve step only reads the file
 * system: where the picked storage folder would be open to others it records a reason in
 * storageError, and leaves acting on it to the caller. Making the folder is a separate, later step
 * that relies on the storageDir and storageDirGiven that resolve filled in. Helpers return an
 * empty path for "no answer", which moves the search on to the next source.
 */
#include "platform/app/DeviceInfo.h"

#include "platform/app/AppOptions.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Returns an empty path for an unset, empty or relative variable, so callers need a single empty()
// test before their fallback. With XDG_DATA_HOME=data the result is empty, as if the variable were
// unset.
fs::path envPath(const SystemLanguage::Getenv& getenv, const char* name) {
    const char* value = getenv(name);
    // Relative values are invalid for the XDG variables and are ignored, as the base directory rules say.
    if (value == nullptr || *value == '\0' || fs::path(value).is_relative()) {
        return {};
    }
    return value;
}

// The /tmp fallback only keeps the later path building working; resolve checks HOME again by
// itself before it accepts a storage folder derived from it.
fs::path homeDir(const SystemLanguage::Getenv& getenv) {
    fs::path home = envPath(getenv, "HOME");
    return home.empty() ? fs::path("/tmp") : home;
}

// The documents entry of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents".
fs::path documentsFromUserDirs(const fs::path& file, const fs::path& home) {
    // A file that cannot be opened makes the first getline fail, so it ends in the same empty
    // result as a file without the entry.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            // With home /home/u, "$HOME/Documents" leaves the tail "/Documents". Its leading
            // slashes must go, because joining an absolute path would replace home instead of
            // extending it; "Documents" then gives /home/u/Documents.
            std::string tail = value.substr(5);
            while (!tail.empty() && tail.front() == '/') {
                tail.erase(0, 1);
            }
            return tail.empty() ? home : home / tail;
        }
        if (!value.empty() && value.front() == '/') {
            return value;
        }
    }
    return {};
}

} // namespace

DeviceInfo DeviceInfo::resolve(const AppOptions& options, const SystemLanguage::Getenv& getenv,
                               const fs::path& executable, const fs::path& defaultAppDir) {
    DeviceInfo d;
    d.headless = options.headless;
    d.systemLanguage =
        options.lang.empty() ? SystemLanguage::fromEnvironment(getenv) : SystemLanguage::fromLocale(options.lang);

    // The error_code overloads keep an unreadable folder from throwing: it simply counts as not
    // being a directory. For the installed copy, /usr/bin/game leads to /usr/share/pawbury.
    std::error_code ec;
    // An installed copy uses its own folder even where the build tree it came from still exists.
    const fs::path installed = (executable.parent_path() / ".." / "share" / "pawbury").lexically_normal();
    if (!options.appDir.empty()) {
        d.appDir = fs::absolute(options.appDir, ec);
    } else if (fs::is_directory(installed, ec)) {
        d.appDir = installed;
    } else if (!defaultAppDir.empty() && fs::is_directory(defaultAppDir, ec)) {
        d.appDir = defaultAppDir;
    } else {
        d.appDir = installed;
    }

    const fs::path home = homeDir(getenv);
    if (!options.storageDir.empty()) {
        d.storageDir = fs::absolute(options.storageDir, ec);
        d.storageDirGiven = true;
    } else {
        const fs::path data = envPath(getenv, "XDG_DATA_HOME");
        d.storageDir = data.empty() ? home / ".local" / "share" / "pawbury" : data / "pawbury";
        // The folder keeps the account id. Where another user can write, they could make it
        // first (or swap it) and read what the game puts there; only the user may choose that.
        if (data.empty() && envPath(getenv, "HOME").empty()) {
            d.storageError = "HOME is not set, so there is no private folder for the game's account; "
                             "give one with --storage-dir DIR";
        } else if (const fs::path shared = sharedAncestor(d.storageDir); !shared.empty()) {
            d.storageError = "the storage folder " + d.storageDir.string() + " would lie under " + shared.string() +
                             ", which other users can write to; give a private one with --storage-dir DIR";
        }
    }

    // Three sources in order: the variable itself, the user-dirs.dirs entry, then Documents under
    // home.
    d.documentsDir = envPath(getenv, "XDG_DOCUMENTS_DIR");
    if (d.documentsDir.empty()) {
        fs::path config = envPath(getenv, "XDG_CONFIG_HOME");
        d.documentsDir = documentsFromUserDirs((config.empty() ? home / ".config" : config) / "user-dirs.dirs", home);
    }
    if (d.documentsDir.empty()) {
        d.documentsDir = home / "Documents";
    }
    return d;
}

// Climbs from the folder to the root, testing the root too before it stops. Parts that do not
// exist yet fail stat and are passed over, so /tmp/.local/share/pawbury yields /tmp even before
// anything below it is made. Only the write bit for others counts, not the group's.
fs::path DeviceInfo::sharedAncestor(const fs::path& folder) {
    for (fs::path p = folder.lexically_normal();; p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IWOTH) != 0) {
            return p;
        }
        if (p == p.parent_path() || p.empty()) {
            return {};
        }
    }
}

bool DeviceInfo::makeStorageDir(std::string& error) const {
    std::error_code ec;
    // Missing parents get the default mode; only the last folder is made private.
    fs::create_directories(storageDir.parent_path(), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // Passing the mode to mkdir makes a new folder private from its first moment, with no gap
    // before a later chmod.
    if (::mkdir(storageDir.c_str(), 0700) == 0) {
        return true;
    }
    if (errno != EEXIST || !fs::is_directory(storageDir, ec)) {
        error = errno == EEXIST ? "it is not a folder" : std::strerror(errno);
        return false;
    }
    // Earlier versions made the default folder readable by everyone.
    struct stat st {};
    // The tests short-circuit, so chmod runs only on a picked folder that this user owns and that
    // grants something to group or others. Mode 0755 masked with 077 leaves 055 and is tightened;
    // 0700 leaves 0 and is not touched.
    if (!storageDirGiven && ::stat(storageDir.c_str(), &st) == 0 && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) != 0 && ::chmod(storageDir.c_str(), 0700) != 0) {
        error = std::string("cannot make it private: ") + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace platform
