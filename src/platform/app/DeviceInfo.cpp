#include "platform/app/DeviceInfo.h"

#include "platform/app/AppOptions.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

fs::path envPath(const SystemLanguage::Getenv& getenv, const char* name) {
    const char* value = getenv(name);
    // Relative values are invalid for the XDG variables and are ignored, as the base directory rules say.
    if (value == nullptr || *value == '\0' || fs::path(value).is_relative()) {
        return {};
    }
    return value;
}

fs::path homeDir(const SystemLanguage::Getenv& getenv) {
    fs::path home = envPath(getenv, "HOME");
    return home.empty() ? fs::path("/tmp") : home;
}

// The documents entry of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents".
fs::path documentsFromUserDirs(const fs::path& file, const fs::path& home) {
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

    std::error_code ec;
    if (!options.appDir.empty()) {
        d.appDir = fs::absolute(options.appDir, ec);
    } else if (!defaultAppDir.empty() && fs::is_directory(defaultAppDir, ec)) {
        d.appDir = defaultAppDir;
    } else {
        d.appDir = (executable.parent_path() / ".." / "share" / "pawbury").lexically_normal();
    }

    const fs::path home = homeDir(getenv);
    if (!options.storageDir.empty()) {
        d.storageDir = fs::absolute(options.storageDir, ec);
    } else if (fs::path data = envPath(getenv, "XDG_DATA_HOME"); !data.empty()) {
        d.storageDir = data / "pawbury";
    } else {
        d.storageDir = home / ".local" / "share" / "pawbury";
    }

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

} // namespace platform
