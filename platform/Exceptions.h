// Error classes of the program. Every error that escapes a handler is one of
// these or a std::exception, and the exception guard shows its message.
#pragma once

#include <QString>
#include <stdexcept>

namespace lunet {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// A file could not be found, read or written.
class EInOutError : public Exception {
    using Exception::Exception;
};

// A text is not a valid number (or out of range).
class EConvertError : public Exception {
    using Exception::Exception;
};

// The page text cannot be held ("Text greater than 32K").
class EOutOfResources : public Exception {
    using Exception::Exception;
};

// The error of a text past what one page may hold.
inline EOutOfResources pageTextTooLong() { return EOutOfResources(QStringLiteral("Text greater than 32K")); }

// A viewer section cannot be laid out.
class EProcessError : public Exception {
    using Exception::Exception;
};

// The HTML parser met an error (what was parsed is kept).
class EParseError : public Exception {
    using Exception::Exception;
};

} // namespace lunet
