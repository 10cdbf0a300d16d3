#pragma once

#include "server/storage/SqlSession.h"

#include <string>
#include <vector>

namespace server {

// Schema: the ordered steps that build the database, as Storage::migrate applies them.
// A step is never edited once released; a change to the schema is a new step at the end.
struct SchemaStep {
    int version;
    std::string sql;         // portable SQL, used where the dialect has no text of its own
    std::string sqliteSql;   // empty: use sql
    std::string postgresSql; // empty: use sql

    const std::string& textFor(SqlDialect dialect) const;
};

const std::vector<SchemaStep>& schemaSteps();

} // namespace server
