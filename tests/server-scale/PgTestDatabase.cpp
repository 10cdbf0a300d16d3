/*
 * Creates a uniquely named database through an administrator connection and drops it in the
 * destructor. An empty url_ is the shared sign that there is no database: available() reports it
 * and the destructor then does nothing.
 */
#include "PgTestDatabase.h"

#include <atomic>
#include <cstdlib>
#include <libpq-fe.h>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace scaletest {

namespace {

// The URL with its database (the path after host:port) replaced.
std::string withDatabase(const std::string& url, const std::string& database) {
    auto scheme = url.find("://");
    auto slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    auto query = url.find('?');
    std::string base = slash == std::string::npos ? url.substr(0, query) : url.substr(0, slash);
    std::string rest = query == std::string::npos ? "" : url.substr(query);
    return base + "/" + database + rest;
}

} // namespace

PgTestDatabase::PgTestDatabase() {
    const char* adminEnv = std::getenv("PAWBURY_TEST_PG_ADMIN_URL");
    const char* plain = std::getenv("PAWBURY_TEST_PG_URL");
    if (adminEnv != nullptr && *adminEnv != '\0')
        adminUrl_ = adminEnv;
    else if (plain != nullptr && *plain != '\0')
        adminUrl_ = plain;
    else
        return;
    static std::atomic<int> counter{0};
    std::random_device seed;
    // Process id, counter and random number keep parallel and repeated runs apart. Lowercase
    // letters, digits and underscores let the name stand unquoted in SQL.
    name_ = "pw_scale_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
            std::to_string(seed() % 100000);
    admin("CREATE DATABASE " + name_);
    // Set only after the creation succeeded, since it marks the database as existing.
    url_ = withDatabase(adminUrl_, name_);
}

PgTestDatabase::~PgTestDatabase() {
    if (url_.empty())
        return;
    try {
        // FORCE disconnects remaining sessions, which would otherwise make the drop fail.
        // Exceptions must not leave a destructor.
        admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
        // A database left behind goes with the throwaway cluster.
    }
}

// Each call opens its own connection and no transaction block, in which CREATE DATABASE and DROP
// DATABASE are not allowed.
std::string PgTestDatabase::admin(const std::string& sql) const {
    PGconn* conn = PQconnectdb(adminUrl_.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the test cluster: " + message);
    }
    PGresult* result = PQexec(conn, sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    std::string value;
    if (status == PGRES_TUPLES_OK && PQntuples(result) > 0 && PQnfields(result) > 0)
        value = PQgetvalue(result, 0, 0);
    // Copied before PQclear frees the result that owns the text.
    std::string message = PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(conn);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("admin statement failed: " + message);
    return value;
}

} // namespace scaletest
