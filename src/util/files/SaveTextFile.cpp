#include "util/files/SaveTextFile.h"

#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace util {

namespace fs = std::filesystem;

namespace {

// Makes the missing folders of dir with the given mode; those that exist keep theirs.
bool makeFolders(const fs::path& dir, mode_t mode, std::string& error) {
    std::error_code ec;
    if (dir.empty() || fs::is_directory(dir, ec)) {
        return true;
    }
    if (!makeFolders(dir.parent_path(), mode, error)) {
        return false;
    }
    if (::mkdir(dir.c_str(), mode) != 0 && !(errno == EEXIST && fs::is_directory(dir, ec))) {
        error = dir.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

SaveTextFile::SaveTextFile(std::string_view kind, std::string_view folder, std::string_view fileName) {
    if (!TulaParameter::isWritable(kind)) {
        fail("refused to write to the read-only location \"" + std::string(kind) + "\"");
        return;
    }
    path_ = TulaParameter::resolve(kind, folder, fileName);
    if (path_.empty() || fileName.empty()) {
        fail("no file to write");
        return;
    }
    // The private storage holds the account id: its folders and files are the user's alone.
    // The documents folder is the user's to share, so there the usual mask decides.
    const bool isPrivate = kind == TulaParameter::FILE_TYPE_STORAGE;
    if (std::string error; !makeFolders(fs::path(path_).parent_path(), isPrivate ? 0700 : 0777, error)) {
        fail("cannot make the folder of " + path_ + ": " + error);
        return;
    }
    // The process id keeps two writers of the same file (two game instances) off each other's
    // temporary file.
    tempPath_ = path_ + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, isPrivate ? 0600 : 0666);
    // A temporary file left by an earlier writer keeps its old mode through O_CREAT.
    if (fd >= 0 && isPrivate && ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        fail("cannot make " + tempPath_ + " private: " + std::strerror(errno));
        return;
    }
    file_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file_) {
        fail("cannot open " + tempPath_ + ": " + std::strerror(errno));
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

SaveTextFile::~SaveTextFile() {
    close();
}

void SaveTextFile::fail(const std::string& what) {
    failed_ = true;
    DebugLog::write("SaveTextFile: " + what);
}

bool SaveTextFile::writeText(std::string_view content) {
    if (!file_ || failed_) {
        return false;
    }
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), file_) != content.size()) {
        fail("cannot write " + tempPath_ + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool SaveTextFile::close() {
    if (!file_) {
        return false;
    }
    bool ok = !failed_;
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
        if (ok) {
            fail("cannot flush " + tempPath_ + ": " + std::strerror(errno));
        }
        ok = false;
    }
    if (std::fclose(file_) != 0 && ok) {
        fail("cannot close " + tempPath_ + ": " + std::strerror(errno));
        ok = false;
    }
    file_ = nullptr;
    std::error_code ec;
    if (ok) {
        fs::rename(tempPath_, path_, ec);
        if (ec) {
            fail("cannot replace " + path_ + ": " + ec.message());
            ok = false;
        }
    }
    if (!ok) {
        fs::remove(tempPath_, ec);
    }
    return ok;
}

} // namespace util
