#include "server/storage/PostgresStorage.h"

#include <charconv>
#include <cstring>
#include <libpq-fe.h>
#include <string_view>
#include <unordered_map>

namespace server {

namespace {

// Type oids of the columns that come back as numbers (pg_type.h).
constexpr Oid BOOL_OID = 16;
constexpr Oid INT8_OID = 20;
constexpr Oid INT2_OID = 21;
constexpr Oid INT4_OID = 23;
constexpr Oid OID_OID = 26;
constexpr Oid FLOAT4_OID = 700;
constexpr Oid FLOAT8_OID = 701;
constexpr Oid NUMERIC_OID = 1700;

// Any fixed number: the key of the advisory lock that makes schema steps run once.
constexpr const char* MIGRATION_LOCK_SQL = "SELECT pg_advisory_xact_lock(7406203117)";

bool isRetryState(std::string_view state) {
    // serialization_failure, deadlock_detected, lock_not_available (lock_timeout).
    return state == "40001" || state == "40P01" || state == "55P03";
}

struct ResultHolder {
    PGresult* result;
    ~ResultHolder() { PQclear(result); }
};

// `?` placeholders become $1, $2, ...; quoted text and identifiers are left alone.
std::string toNumberedPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    char quote = 0;
    for (char c : sql) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            out += '$';
            out += std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// One libpq connection with its prepared statements.
class PostgresConnection : public SqlSession {
public:
    PostgresConnection(const std::string& url, const StorageOptions& options, bool retryable) {
        conn_ = PQconnectdb(url.c_str());
        if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
            std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            conn_ = nullptr;
            trimNewlines(message);
            message = "cannot connect to PostgreSQL: " + message;
            // A database that is restarting is worth waiting for once the server runs; at
            // start-up a wrong address should fail at once.
            if (retryable)
                throw StorageRetry(message);
            throw StorageError(message);
        }
        // Notices (such as a ROLLBACK after a failed COMMIT) are not errors and would only clutter
        // the server's standard error.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
        // The counterpart of SQLite's busy timeout: a lock held longer than this makes the
        // waiting request give up and try again.
        runScript("SET lock_timeout = " + std::to_string(std::max(1, options.busyTimeoutMs)));
        runScript("SET client_min_messages = warning");
    }

    ~PostgresConnection() override { PQfinish(conn_); }

    SqlDialect dialect() const override { return SqlDialect::Postgres; }

    bool broken() const { return conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK; }

    SqlResult run(std::string_view sql, const std::vector<SqlValue>& params) override {
        const std::string& name = prepare(sql, static_cast<int>(params.size()));
        std::vector<std::optional<std::string>> texts;
        texts.reserve(params.size());
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const SqlValue& p : params)
            texts.push_back(p.toText());
        for (const auto& t : texts)
            values.push_back(t ? t->c_str() : nullptr);
        // Text values with no declared type: the server types each parameter from its place
        // in the statement, as SQLite's affinity does, so one Tx serves both.
        ResultHolder holder{
            PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0)};
        check(holder.result, "statement");
        return convert(holder.result);
    }

    void runScript(std::string_view sql) override {
        std::string text(sql);
        ResultHolder holder{PQexec(conn_, text.c_str())};
        check(holder.result, "script");
    }

    void begin() { runScript("BEGIN ISOLATION LEVEL READ COMMITTED"); }

    void commit() {
        committing_ = true;
        ResultHolder holder{PQexec(conn_, "COMMIT")};
        committing_ = false;
        if (holder.result != nullptr && PQresultStatus(holder.result) == PGRES_COMMAND_OK) {
            // COMMIT of a transaction that already failed answers ROLLBACK, not an error.
            if (std::strcmp(PQcmdStatus(holder.result), "COMMIT") != 0)
                throw StorageError("PostgreSQL rolled the transaction back at COMMIT");
            return;
        }
        if (holder.result == nullptr || broken())
            throw StorageError("PostgreSQL connection lost during COMMIT; the outcome is unknown");
        // A serialisation failure at COMMIT rolled everything back and comes out as a retry.
        check(holder.result, "commit");
    }

    void rollback() {
        if (broken())
            return;
        ResultHolder holder{PQexec(conn_, "ROLLBACK")};
    }

private:
    static void trimNewlines(std::string& text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        for (char& c : text)
            if (c == '\n')
                c = ' ';
    }

    const std::string& prepare(std::string_view sql, int paramCount) {
        std::string key(sql);
        auto found = statements_.find(key);
        if (found != statements_.end())
            return found->second;
        std::string name = "pw" + std::to_string(statements_.size() + 1);
        std::string numbered = toNumberedPlaceholders(sql);
        ResultHolder holder{PQprepare(conn_, name.c_str(), numbered.c_str(), paramCount, nullptr)};
        check(holder.result, "prepare");
        return statements_.emplace(std::move(key), std::move(name)).first->second;
    }

    // Throws for a failed result. The text carries the error's state and its primary message,
    // never its detail (which can quote the values of a row), nor the message of a data error
    // (which quotes the value that did not fit).
    void check(PGresult* result, const char* what) {
        ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return;
        if (broken()) {
            if (committing_)
                return; // commit() reports it with its own words
            // The server rolls back the work of a connection it lost, so running it again is safe.
            throw StorageRetry(std::string("PostgreSQL connection lost (") + what + ")");
        }
        const char* stateField = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        std::string state = stateField ? stateField : "";
        const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        std::string message = std::string("PostgreSQL ") + what + " failed (" + (state.empty() ? "?" : state) + ")";
        if (primary != nullptr && state.rfind("22", 0) != 0) {
            message += ": ";
            message += primary;
        }
        trimNewlines(message);
        if (isRetryState(state))
            throw StorageRetry(message);
        throw StorageError(message);
    }

    static SqlResult convert(PGresult* result) {
        SqlResult out;
        const int rows = PQntuples(result);
        const int columns = PQnfields(result);
        out.rows.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            SqlRow row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c)) {
                    row.emplace_back(nullptr);
                    continue;
                }
                const char* text = PQgetvalue(result, r, c);
                const int length = PQgetlength(result, r, c);
                switch (PQftype(result, c)) {
                case INT2_OID:
                case INT4_OID:
                case INT8_OID:
                case OID_OID: {
                    long long value = 0;
                    std::from_chars(text, text + length, value);
                    row.emplace_back(value);
                    break;
                }
                case FLOAT4_OID:
                case FLOAT8_OID:
                case NUMERIC_OID: {
                    double value = 0;
                    std::from_chars(text, text + length, value);
                    row.emplace_back(value);
                    break;
                }
                case BOOL_OID:
                    row.emplace_back(text[0] == 't' ? 1 : 0);
                    break;
                default:
                    row.emplace_back(std::string(text, static_cast<std::size_t>(length)));
                }
            }
            out.rows.push_back(std::move(row));
        }
        const char* touched = PQcmdTuples(result);
        if (touched != nullptr && *touched != '\0') {
            long long changes = 0;
            std::from_chars(touched, touched + std::strlen(touched), changes);
            out.changes = changes;
        }
        return out;
    }

    PGconn* conn_ = nullptr;
    bool committing_ = false;
    std::unordered_map<std::string, std::string> statements_;
};

PostgresStorage::PostgresStorage(const std::string& url, const StorageOptions& options) : Storage(options), url_(url) {
    char* error = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(url.c_str(), &error);
    if (parsed == nullptr) {
        std::string message = error ? error : "bad URL";
        PQfreemem(error);
        throw StorageError("cannot read the PostgreSQL URL: " + message);
    }
    std::string user, host, port, dbname;
    for (PQconninfoOption* o = parsed; o->keyword != nullptr; ++o) {
        std::string_view key = o->keyword;
        std::string value = o->val ? o->val : "";
        if (key == "user")
            user = value;
        else if (key == "host" || (key == "hostaddr" && host.empty()))
            host = value;
        else if (key == "port")
            port = value;
        else if (key == "dbname")
            dbname = value;
    }
    PQconninfoFree(parsed);
    description_ =
        "postgresql://" + (user.empty() ? "" : user + "@") + host + (port.empty() ? "" : ":" + port) + "/" + dbname;
    give(std::make_unique<PostgresConnection>(url_, options, false));
    open_ = 1;
}

PostgresStorage::~PostgresStorage() = default;

std::string PostgresStorage::describe() const {
    return description_;
}

std::unique_ptr<PostgresConnection> PostgresStorage::take() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
        if (open_ < std::max(1, options().poolSize)) {
            ++open_;
            lock.unlock();
            try {
                return std::make_unique<PostgresConnection>(url_, options(), true);
            } catch (...) {
                std::lock_guard again(mutex_);
                --open_;
                available_.notify_one();
                throw;
            }
        }
        available_.wait(lock);
    }
}

void PostgresStorage::give(std::unique_ptr<PostgresConnection> connection) {
    {
        std::lock_guard lock(mutex_);
        if (connection->broken()) {
            --open_;
            connection.reset();
        } else {
            idle_.push_back(std::move(connection));
        }
    }
    available_.notify_one();
}

void PostgresStorage::runTransaction(const std::function<void(SqlSession&)>& work) {
    auto connection = take();
    struct Return {
        PostgresStorage* storage;
        std::unique_ptr<PostgresConnection>& connection;
        ~Return() { storage->give(std::move(connection)); }
    } giveBack{this, connection};

    connection->begin();
    try {
        work(*connection);
        connection->commit();
    } catch (...) {
        connection->rollback();
        throw;
    }
}

void PostgresStorage::lockForMigration(SqlSession& session) {
    session.runScript(MIGRATION_LOCK_SQL);
}

} // namespace server
