// pawbury-tables: the build's table scrambler.
//   pawbury-tables scramble IN.xml OUT.dat     checks that IN is well-formed XML, writes its scrambled form
//   pawbury-tables unscramble IN.dat [OUT.xml] writes the plain XML to OUT, or to standard output

#include "util/codec/TulaString.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pugixml.hpp>
#include <sstream>
#include <string>

namespace {

int usage() {
    std::cerr << "usage: pawbury-tables scramble IN.xml OUT.dat\n"
                 "       pawbury-tables unscramble IN.dat [OUT.xml]\n";
    return 2;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "pawbury-tables: cannot open " << path << "\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return true;
}

// Through a temporary file, so an interrupted build never leaves a truncated table behind.
bool writeFile(const std::string& path, const std::string& content) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        out.close();
        if (!out) {
            std::cerr << "pawbury-tables: cannot write " << temp << "\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::cerr << "pawbury-tables: cannot replace " << path << ": " << ec.message() << "\n";
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool checkXml(const std::string& text, const std::string& path) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        std::cerr << path << ": offset " << result.offset << ": " << result.description() << "\n";
        return false;
    }
    if (!doc.document_element()) {
        std::cerr << path << ": no root element\n";
        return false;
    }
    return true;
}

int scramble(const std::string& in, const std::string& out) {
    std::string text;
    if (!readFile(in, text)) {
        return 1;
    }
    // The game reads the bytes as they are; an editor's byte-order mark would only add noise.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    if (!util::TulaString::isValidUtf8(text)) {
        std::cerr << in << ": not UTF-8 text\n";
        return 1;
    }
    if (!checkXml(text, in)) {
        return 1;
    }
    return writeFile(out, util::TulaString::encode(text, util::TulaString::dataKey())) ? 0 : 1;
}

int unscramble(const std::string& in, const std::string* out) {
    std::string text;
    if (!readFile(in, text)) {
        return 1;
    }
    const auto plain = util::TulaString::tryDecode(text, util::TulaString::dataKey());
    if (!plain) {
        std::cerr << in << ": not a scrambled table of this build's key\n";
        return 1;
    }
    if (out) {
        return writeFile(*out, *plain) ? 0 : 1;
    }
    std::cout << *plain;
    return std::cout ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    const std::string command = argv[1];
    if (command == "scramble" && argc == 4) {
        return scramble(argv[2], argv[3]);
    }
    if (command == "unscramble" && (argc == 3 || argc == 4)) {
        const std::string out = argc == 4 ? argv[3] : "";
        return unscramble(argv[2], argc == 4 ? &out : nullptr);
    }
    return usage();
}
