// pw_server_store_bench: transactions per second and their latency on the SQLite store, with N
// threads each changing its own account as fast as its answers come (synchronous=FULL unless told
// otherwise). --batch 1 gives every request its own COMMIT and so its own wait for the disk.
//
//   pw_server_store_bench [--dir DIR] [--seconds S] [--writers 1,4,16,64] [--batch 1,64] [--normal]

#include "server/storage/Storage.h"
#include "server/storage/Tx.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Drives the store with several writer threads and prints one table row for each pair of batch
// size and writer count. main() turns the options into lists and calls run() for each pair. run()
// starts from an empty database, gives each thread an account of its own, lets them repeat save()
// until a shared flag stops them, and then merges their latencies into a Result. Threads share
// only the store, the flag and the failure count while they run.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        // An entry that is no number, such as the empty one in "1,,4", makes stoi throw, and
        // nothing here catches it. A comma at the very end adds no entry.
        out.push_back(std::stoi(part));
    }
    return out;
}

// Expects the values in ascending order and p between 0 and 1. The rank is rounded down: 1,000
// values and p = 0.99 give 989.01, so index 989. Without values it returns 0.
double percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0;
    }
    std::size_t at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

// The rate and the latencies cover successful requests only; failed ones appear just in the count.
struct Result {
    double perSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    long failures = 0;
};

// One request as a save does it: read the account, change a balance and a storage count.
void save(server::Storage& storage, const std::string& pid) {
    storage.transact([&](server::Tx& tx) {
        // Comes before the read, so the account is locked from the read through to both changes.
        tx.lockAccount(pid);
        auto account = tx.account(pid);
        tx.addCoins(pid, 1, 0);
        tx.addItem(pid, "F", "0001", 1);
    });
}

Result run(const std::filesystem::path& dir, int writers, int batch, bool full, double seconds) {
    // Deletes whatever is in dir, so each row starts from an empty database. Callers must pass a
    // folder that belongs to the benchmark alone.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    server::StorageOptions options;
    options.synchronousFull = full;
    options.sqliteBatch = batch;
    auto storage = server::Storage::open("sqlite:" + (dir / "bench.db").string(), options);
    // The accounts must exist before the threads start; writer w later uses the same name, "w"
    // plus its number.
    for (int w = 0; w < writers; ++w) {
        storage->transact([&](server::Tx& tx) {
            server::AccountRecord account;
            account.pid = "w" + std::to_string(w);
            account.secretHash = "h" + account.pid;
            tx.insertAccount(account);
        });
    }

    std::atomic<bool> stop{false};
    std::atomic<long> failures{0};
    // Sized before the threads start and never resized, so each thread can keep a reference to its
    // own vector and fill it without a lock.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(writers));
    std::vector<std::thread> threads;
    auto start = Clock::now();
    for (int w = 0; w < writers; ++w) {
        // w is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, w] {
            std::string pid = "w" + std::to_string(w);
            auto& mine = latencies[static_cast<std::size_t>(w)];
            // Relaxed order is enough: the flag carries no data with it, and join() is what makes
            // the latencies visible to the main thread.
            while (!stop.load(std::memory_order_relaxed)) {
                auto begin = Clock::now();
                try {
                    save(*storage, pid);
                } catch (const std::exception&) {
                    // A failed request leaves no latency behind, and the thread goes straight on
                    // to the next one.
                    ++failures;
                    continue;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads) {
        t.join();
    }
    // Taken after the joins, because requests under way at the stop still finish and are counted.
    // If the last one ends at 5.02 s, the rate is divided by 5.02 and not by 5.
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> all;
    for (auto& mine : latencies) {
        all.insert(all.end(), mine.begin(), mine.end());
    }
    std::sort(all.begin(), all.end());
    Result result;
    result.perSecond = static_cast<double>(all.size()) / elapsed;
    result.p50Ms = percentile(all, 0.50);
    result.p99Ms = percentile(all, 0.99);
    result.failures = failures.load();
    // Lets go of the store before its files are deleted.
    storage.reset();
    std::filesystem::remove_all(dir);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "pw-server-store-bench";
    double seconds = 5;
    std::vector<int> writers = {1, 4, 16, 64};
    std::vector<int> batches = {1, 64};
    bool full = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Returns the argument after the option and moves i onto it, so the loop does not take the
        // value for an option. With "--seconds 3" at i = 1 it returns argv[2] and the loop goes on
        // at 3.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::invalid_argument(arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--dir") {
            // The fixed subfolder matters: run() empties the folder it gets, and this keeps it
            // away from other contents of DIR.
            dir = std::filesystem::path(value()) / "pw-server-store-bench";
        } else if (arg == "--seconds") {
            seconds = std::stod(value());
        } else if (arg == "--writers") {
            writers = numbers(value());
        } else if (arg == "--batch") {
            batches = numbers(value());
        } else if (arg == "--normal") {
            full = false;
        } else {
            std::cerr << "usage: pw_server_store_bench [--dir DIR] [--seconds S] [--writers 1,4,16,64] "
                         "[--batch 1,64] [--normal]\n";
            return 2;
        }
    }
    std::printf("synchronous=%s, %.0f s per row, database in %s\n", full ? "FULL" : "NORMAL", seconds,
                dir.parent_path().c_str());
    std::printf("%6s %8s %12s %10s %10s %9s\n", "batch", "writers", "requests/s", "p50 ms", "p99 ms", "failures");
    // The defaults make 2 * 4 = 8 rows, about 40 s at 5 s each.
    for (int batch : batches) {
        for (int n : writers) {
            Result r = run(dir, n, batch, full, seconds);
            std::printf("%6d %8d %12.0f %10.2f %10.2f %9ld\n", batch, n, r.perSecond, r.p50Ms, r.p99Ms, r.failures);
            // Rows are seconds apart, so each is pushed out at once even when the output goes to a
            // pipe.
            std::fflush(stdout);
        }
    }
    return 0;
}
