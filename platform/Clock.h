// The clock and the locale's date and time texts, behind one seam that tests
// fix: a fixed moment and fixed formats stand in for the system's.
#pragma once

#include <QDateTime>
#include <QString>

namespace lunet {

class ClockSeam {
public:
    // From now on Now() answers at, and the texts use these formats (Qt's
    // format letters).
    static void fix(const QDateTime &at, const QString &shortDateFormat, const QString &longTimeFormat);
    // Back to the system clock and the locale's own formats.
    static void release();
};

QDateTime Now();
// The date in the locale's short format.
QString DateToStr(const QDate &date);
// The time in the locale's long format, without the time zone.
QString TimeToStr(const QTime &time);

// A time format without its zone: each run of "t" and the blanks before it
// go; quoted text stays as it is.
QString withoutZone(const QString &format);

} // namespace lunet
