/*
 * Answers the current moment and formats dates and times from one optional value: while it holds a
 * fixed moment and formats, these are used, otherwise the system clock and the default locale.
 */
#include "platform/Clock.h"

#include <QLocale>
#include <optional>

namespace lunet {
namespace {

struct Fixed {
    QDateTime at;
    QString date;
    QString time;
};
std::optional<Fixed> fixed;

} // namespace

void ClockSeam::fix(const QDateTime &at, const QString &shortDateFormat, const QString &longTimeFormat)
{
    fixed = Fixed{at, shortDateFormat, longTimeFormat};
}

void ClockSeam::release() { fixed.reset(); }

QDateTime Now() { return fixed ? fixed->at : QDateTime::currentDateTime(); }

QString DateToStr(const QDate &date)
{
    const QLocale locale;
    return locale.toString(date, fixed ? fixed->date : locale.dateFormat(QLocale::ShortFormat));
}

QString TimeToStr(const QTime &time)
{
    const QLocale locale;
    return locale.toString(time, withoutZone(fixed ? fixed->time : locale.timeFormat(QLocale::LongFormat)));
}

QString withoutZone(const QString &format)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A doubled quote inside quoted text flips the flag twice and so leaves it as it was.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't') {
            result += c;
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == u't')
            ++i;
        // In "h:mm t AP" the blank before t goes and the one behind stays, which gives "h:mm AP".
        while (result.endsWith(u' '))
            result.chop(1);
        // A zone in front has no blank before it: the one behind goes.
        while (result.isEmpty() && i + 1 < format.size() && format[i + 1] == u' ')
            ++i;
    }
    return result;
}

} // namespace lunet
