#pragma once

#include <string>

namespace scaletest {

// PgTestDatabase: a fresh, empty PostgreSQL database on the test cluster for one test, dropped
// again at the end. Needs PAWBURY_TEST_PG_ADMIN_URL (or PAWBURY_TEST_PG_URL, whose database is
// then only used to connect); available() is false without them, and the test skips.
class PgTestDatabase {
public:
    PgTestDatabase();
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    bool available() const { return !url_.empty(); }
    // The URL of the fresh database.
    const std::string& url() const { return url_; }
    // Runs one statement without parameters as the cluster's administrator; returns the first
    // column of the first row, or "".
    std::string admin(const std::string& sql) const;

private:
    std::string adminUrl_;
    std::string name_;
    std::string url_;
};

} // namespace scaletest
