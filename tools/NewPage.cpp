#include "tools/NewPage.h"

#include "platform/Clock.h"

#include <algorithm>

namespace lunet {

namespace {
const QString kHomePage = QStringLiteral("http://lunet.example.org/");

void addColor(QString &line, const char *name, const QString &value)
{
    if (!value.isEmpty())
        line += QStringLiteral(" %1=\"#%2\"").arg(QLatin1String(name), value);
}
} // namespace

const QString CreditLine = QStringLiteral("<p><a href=\"") + kHomePage +
                           QStringLiteral("\"><center><img src=\"lunet.gif\" alt=\"Go to Lunet!\" align=middle>"
                                          "<br>This page created with Lunet!, check it out...</a><p>");

QString withoutFolder(const QString &name)
{
    const qsizetype cut = std::max({name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'), name.lastIndexOf(u':')});
    return name.mid(cut + 1);
}

QString asciiLower(const QString &text)
{
    QString lower = text;
    for (QChar &c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return lower;
}

QString bodyLine(const TNewPageFields &fields)
{
    QString line = QStringLiteral("<BODY");
    if (!fields.background.isEmpty())
        line += QStringLiteral(" BACKGROUND=\"") + asciiLower(withoutFolder(fields.background)) +
                QStringLiteral("\" ");
    addColor(line, "text", fields.textColor);
    addColor(line, "link", fields.linkColor);
    addColor(line, "vlink", fields.vLinkColor);
    addColor(line, "alink", fields.aLinkColor);
    addColor(line, "bgcolor", fields.bgColor);
    return line + u'>';
}

QStringList newPageLines(const TNewPageFields &fields, const QDateTime &created)
{
    QStringList lines{
        QStringLiteral("<HTML>"),
        QStringLiteral("<TITLE>") + fields.title + QStringLiteral("</TITLE>"),
        bodyLine(fields),
        QStringLiteral("<!-- ") + fields.comments + QStringLiteral(" -- Created: ") + DateToStr(created.date()) +
            QStringLiteral("  ") + TimeToStr(created.time()) + QStringLiteral(" -->"),
        QString(),
    };
    if (!fields.email.isEmpty())
        lines << QStringLiteral("<a href=\"mailto:") + asciiLower(fields.email) +
                     QStringLiteral("\">Click here to send us an email message</a>");
    lines << CreditLine << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return lines;
}

} // namespace lunet
