#pragma once

#include <stdexcept>
#include <string>

namespace server {

// StorageError: the database failed or refused a statement. Its text never holds bound values,
// so it may be logged as it is.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what) : std::runtime_error(what) {}
};

// StorageRetry: the transaction lost a race (serialisation failure, deadlock, busy database) and
// may succeed when run again from the start.
class StorageRetry : public StorageError {
public:
    explicit StorageRetry(const std::string& what) : StorageError(what) {}
};

} // namespace server
