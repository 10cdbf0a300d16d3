#pragma once

namespace server {

// StorageOptions: the database settings of the command line that every backend understands.
struct StorageOptions {
    // SQLite: synchronous=FULL (a commit survives a power cut) unless relaxed to NORMAL, which in
    // WAL mode can lose the last commits on power loss but never corrupts the file.
    bool synchronousFull = true;
    // SQLite: the most requests that share one COMMIT, and so one wait for the disk.
    int sqliteBatch = 64;
    // How long a request waits for a lock held by another request before it fails.
    int busyTimeoutMs = 5000;
    // Connections kept open; requests beyond this wait for a free one.
    int poolSize = 8;
    // How often transact runs the work again after a lost race before giving up.
    int maxRetries = 20;
};

} // namespace server
