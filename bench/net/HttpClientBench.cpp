// Round trips of the HTTP client against a loopback server: one request at a time, and a batch
// sent side by side as the game does when one action reports several changes. Also the cost of
// encoding a typical save request's form body.
#include "platform/net/HttpClient.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <httplib.h>
#include <string>
#include <thread>

using namespace platform;

namespace {

class LoopbackServer {
public:
    LoopbackServer() {
        server_.Post("/data/save.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("%3Cr%3E%3CresultCode%3Esuccess%3C%2FresultCode%3E%3C%2Fr%3E", "text/plain");
        });
        // Without it every answer waits on the client's delayed acknowledgement.
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/data/save.php"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

FormFields saveFields() {
    return {{"fbid", "3f9a1c0e7b2d4a8e9f1c3b5d7e9a0c2e"},
            {"sessionId", "a1b2c3d4e5f60718293a4b5c6d7e8f90"},
            {"version", "1.0.3"},
            {"lang", "ja"},
            {"os", "android"},
            {"catName", "\xE3\x81\xBF\xE3\x81\x91 & co"},
            {"items", "F1001=2,T2003=1"}};
}

void benchRequestsSideBySide(benchmark::State& state) {
    auto* client = new HttpClient; // closed before the server stops, below
    {
        LoopbackServer server;
        const std::string url = server.url();
        for (auto _ : state) {
            int done = 0;
            for (int i = 0; i < state.range(0); ++i) {
                client->post(url, saveFields(), [&done](const HttpResult& r) {
                    done += r.ok() ? 1 : 0;
                    benchmark::DoNotOptimize(r.body.data());
                });
            }
            while (client->inFlight() > 0) {
                client->tick();
                client->waitForActivity(5);
            }
            if (done != state.range(0)) {
                state.SkipWithError("a request failed");
                break;
            }
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        delete client;
    }
}
BENCHMARK(benchRequestsSideBySide)->Arg(1)->Arg(3)->Arg(20)->UseRealTime();

void benchFormEncode(benchmark::State& state) {
    const FormFields fields = saveFields();
    for (auto _ : state) {
        benchmark::DoNotOptimize(formEncode(fields));
    }
}
BENCHMARK(benchFormEncode);

} // namespace
