#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace util {

// SaveTextFile: writes one text file in a writable location (private storage or documents).
// The text goes to a temporary file beside the target, which replaces the target only when
// close() succeeds, so a crash or a failed write never leaves half a file behind. In the private
// storage the file is readable by its owner only (0600) and missing folders are made 0700.
class SaveTextFile {
public:
    // Opens the file for writing, making its folder when needed. Application and web locations
    // are refused (logged); isOpen() then answers false and every write fails.
    SaveTextFile(std::string_view kind, std::string_view folder, std::string_view fileName);
    // Closes the file as close() does.
    ~SaveTextFile();
    SaveTextFile(const SaveTextFile&) = delete;
    SaveTextFile& operator=(const SaveTextFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // Appends the UTF-8 bytes of content (no byte-order mark). False (logged) on failure.
    bool writeText(std::string_view content);
    // Flushes and puts the new text in place of the old file. False (logged) when anything
    // failed since the file was opened; the old file, if any, is then left as it was.
    bool close();

private:
    void fail(const std::string& what);

    std::string path_;
    std::string tempPath_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

} // namespace util
