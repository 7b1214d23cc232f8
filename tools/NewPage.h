// The page a new page starts as: the skeleton that the "Initial Values"
// dialog builds from its fields, and the credit line that closes every page
// the program starts.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace lunet {

// The paragraph with the program's picture and a link to its home page.
extern const QString CreditLine;

// What the user filled in; the colours are six hexadecimal digits as typed
// (not checked), an empty one leaves its attribute out.
struct TNewPageFields {
    QString title = QStringLiteral("Web Page Title Here");
    QString comments = QStringLiteral("Comments go here");
    QString background;
    QString textColor = QStringLiteral("000000");
    QString linkColor = QStringLiteral("FF0000");
    QString aLinkColor = QStringLiteral("808080");
    QString vLinkColor = QStringLiteral("008000");
    QString bgColor;
    QString email;
};

// The skeleton, line by line: HTML, title, body, the comment with the moment
// of creation, an empty line for the content, the mail link when there is an
// address, the credit line and the closing tags. No line is cut.
QStringList newPageLines(const TNewPageFields &fields, const QDateTime &created);

// "<BODY" with the background and the colours, text, link, vlink, alink,
// bgcolor, that are not empty.
QString bodyLine(const TNewPageFields &fields);

// The part of a name after its last "/", "\" or ":".
QString withoutFolder(const QString &name);

// A-Z lowered; every other character stays.
QString asciiLower(const QString &text);

} // namespace lunet
