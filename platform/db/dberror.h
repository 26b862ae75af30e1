#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// Every failure of the data layer (bad SQL, missing table, locked file, constraint)
// is thrown as a DbError; windows catch it once and show the generic error box.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}
    const QString& message() const { return m_message; }
    int code() const { return m_code; }

private:
    QString m_message;
    int m_code;
};

// An input refused before it reaches the database, such as a search text longer than
// any stored text. Windows show its message as a notice rather than as an error.
class Refusal : public DbError {
public:
    using DbError::DbError;
};

} // namespace db
