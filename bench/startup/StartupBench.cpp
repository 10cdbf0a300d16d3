// The tables start-up reads before the first screen (the four of every language and the five of
// one language), split into the three phases of reading each one.

#include "util/codec/TulaString.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Times the way from a table file on disk to a parsed document as three separate benchmarks:
// reading, decoding and XML parsing. They work on the same list of files, and each does the phases
// before its own in untimed set-up, so the three times can be added up. The throughput is based on
// what each phase takes in, which is the file size for the first two and the decoded size for
// parsing.
std::vector<std::string> tableFiles(const std::string& lang) {
    const std::string dir = std::string(PAWBURY_APP_DIR) + "/tabby/datas/";
    std::vector<std::string> files;
    for (const char* base : {"BaseParameters", "BaseRooms", "BaseCompose", "BaseToilet"}) {
        files.push_back(dir + base + ".dat");
    }
    for (const char* name : {"AllTag_", "BaseItemsGoods_", "BaseCats_", "BaseItemsComponent_", "BaseShopGoods_"}) {
        files.push_back(dir + name + lang + ".dat");
    }
    // Tables not built yet are left out rather than failing the run.
    std::erase_if(files, [](const std::string& f) { return !std::filesystem::exists(f); });
    return files;
}

// Binary mode keeps the bytes as they are on disk, which the decoding needs. A file that cannot be
// opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// bytes is the size of one pass over the tables; it is multiplied by the iterations here, so
// callers must not add it up over the loop.
void counters(benchmark::State& state, const std::vector<std::string>& files, std::size_t bytes) {
    state.counters["tables"] = static_cast<double>(files.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ReadTables(benchmark::State& state) {
    const auto files = tableFiles("en");
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Reset for each pass, so that it ends as the size of one.
        bytes = 0;
        for (const auto& f : files) {
            std::string text = readFile(f);
            bytes += text.size();
            benchmark::DoNotOptimize(text);
        }
    }
    counters(state, files, bytes);
}

void BM_UnscrambleTables(benchmark::State& state) {
    const auto files = tableFiles("en");
    std::vector<std::string> scrambled;
    std::size_t bytes = 0;
    for (const auto& f : files) {
        scrambled.push_back(readFile(f));
        bytes += scrambled.back().size();
    }
    for (auto _ : state) {
        for (const auto& s : scrambled) {
            std::string plain = util::TulaString::decode(s, util::TulaString::dataKey());
            benchmark::DoNotOptimize(plain);
        }
    }
    counters(state, files, bytes);
}

void BM_ParseTables(benchmark::State& state) {
    const auto files = tableFiles("en");
    std::vector<std::string> plain;
    std::size_t bytes = 0;
    for (const auto& f : files) {
        plain.push_back(util::TulaString::decode(readFile(f), util::TulaString::dataKey()));
        bytes += plain.back().size();
    }
    for (auto _ : state) {
        for (const auto& p : plain) {
            // load_buffer parses a copy of its own, so the decoded text stays intact for the next
            // iteration. The time includes that copy and the freeing of the tree.
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(p.data(), p.size()));
        }
    }
    counters(state, files, bytes);
}

} // namespace

BENCHMARK(BM_ReadTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnscrambleTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseTables)->Unit(benchmark::kMicrosecond);
