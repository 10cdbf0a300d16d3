#include "server/core/RequestMetrics.h"

#include <cstdio>

namespace server {

namespace {

// Label values are the server's own fixed words, so escaping is a guard, not a need.
std::string label(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c == '\n' ? ' ' : c;
    }
    return out;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

} // namespace

void RequestMetrics::observe(const std::string& script, const std::string& resultCode, double seconds,
                             bool storageFailed) {
    const std::string name = script.empty() ? "other" : script;
    std::lock_guard lock(mutex_);
    ++requests_[{name, resultCode.empty() ? "none" : resultCode}];
    Latency& latency = latency_[name];
    for (std::size_t i = 0; i < BUCKETS.size(); ++i) {
        if (seconds <= BUCKETS[i]) {
            ++latency.counts[i];
            break;
        }
    }
    ++latency.count;
    latency.sum += seconds;
    if (storageFailed) {
        ++storageErrors_;
    }
}

void RequestMetrics::sawAccount(const std::string& accountDigest, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    lastSeen_[accountDigest] = nowMs;
    // Swept now and then here too, so that a process nobody scrapes does not keep every account.
    if (nowMs - lastSweepMs_ > ACTIVE_WINDOW_MS) {
        forgetIdle(nowMs);
    }
}

std::size_t RequestMetrics::activeAccounts(std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    forgetIdle(nowMs);
    return lastSeen_.size();
}

void RequestMetrics::forgetIdle(std::int64_t nowMs) {
    lastSweepMs_ = nowMs;
    std::erase_if(lastSeen_, [nowMs](const auto& entry) { return nowMs - entry.second > ACTIVE_WINDOW_MS; });
}

std::string RequestMetrics::render(std::int64_t nowMs, std::size_t openConnections) {
    const std::size_t active = activeAccounts(nowMs);
    std::lock_guard lock(mutex_);
    std::string out;
    out += "# HELP pawbury_requests_total Requests answered, by script and result code.\n";
    out += "# TYPE pawbury_requests_total counter\n";
    for (const auto& [key, count] : requests_) {
        out += "pawbury_requests_total{script=\"" + label(key.first) + "\",code=\"" + label(key.second) + "\"} " +
               std::to_string(count) + "\n";
    }
    out += "# HELP pawbury_refusals_total Script requests answered with a result code other than success.\n";
    out += "# TYPE pawbury_refusals_total counter\n";
    for (const auto& [key, count] : requests_) {
        if (key.second != "success" && key.second != "none") {
            out += "pawbury_refusals_total{script=\"" + label(key.first) + "\",code=\"" + label(key.second) + "\"} " +
                   std::to_string(count) + "\n";
        }
    }
    out += "# HELP pawbury_request_duration_seconds Time from a request's arrival to its answer, by script.\n";
    out += "# TYPE pawbury_request_duration_seconds histogram\n";
    for (const auto& [script, latency] : latency_) {
        const std::string name = label(script);
        std::uint64_t below = 0;
        for (std::size_t i = 0; i < BUCKETS.size(); ++i) {
            below += latency.counts[i];
            out += "pawbury_request_duration_seconds_bucket{script=\"" + name + "\",le=\"" + number(BUCKETS[i]) +
                   "\"} " + std::to_string(below) + "\n";
        }
        out += "pawbury_request_duration_seconds_bucket{script=\"" + name + "\",le=\"+Inf\"} " +
               std::to_string(latency.count) + "\n";
        out += "pawbury_request_duration_seconds_sum{script=\"" + name + "\"} " + number(latency.sum) + "\n";
        out +=
            "pawbury_request_duration_seconds_count{script=\"" + name + "\"} " + std::to_string(latency.count) + "\n";
    }
    out += "# HELP pawbury_storage_errors_total Requests that failed because the storage did.\n";
    out += "# TYPE pawbury_storage_errors_total counter\n";
    out += "pawbury_storage_errors_total " + std::to_string(storageErrors_) + "\n";
    out +=
        "# HELP pawbury_active_sessions Accounts served a successful request by this process in the last 15 minutes.\n";
    out += "# TYPE pawbury_active_sessions gauge\n";
    out += "pawbury_active_sessions " + std::to_string(active) + "\n";
    out += "# HELP pawbury_open_connections Client connections open to this process.\n";
    out += "# TYPE pawbury_open_connections gauge\n";
    out += "pawbury_open_connections " + std::to_string(openConnections) + "\n";
    return out;
}

} // namespace server
