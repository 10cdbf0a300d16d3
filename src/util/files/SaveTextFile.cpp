#include "util/files/SaveTextFile.h"

#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace util {

namespace fs = std::filesystem;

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
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    if (ec) {
        fail("cannot make the folder of " + path_ + ": " + ec.message());
        return;
    }
    // The process id keeps two writers of the same file (two game instances) off each other's
    // temporary file.
    tempPath_ = path_ + ".tmp" + std::to_string(::getpid());
    file_ = std::fopen(tempPath_.c_str(), "wb");
    if (!file_) {
        fail("cannot open " + tempPath_ + ": " + std::strerror(errno));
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
