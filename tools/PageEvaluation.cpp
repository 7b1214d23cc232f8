#include "tools/PageEvaluation.h"

#include "platform/PathResolver.h"
#include "platform/SysUtils.h"

#include <QSet>

using lunet::LowerCase;

namespace evaluation {

namespace {

const QString kNotLocated = QStringLiteral("(Did not locate.)");

QString finding(int index, const QString &text) { return QString::number(index + 1) + QStringLiteral(": ") + text; }

// A list that also answers quickly whether it holds a text whole.
class ItemList {
public:
    explicit ItemList(QStringList &items) : items_(items) {}
    bool holds(const QString &text) const { return set_.contains(text); }
    void add(const QString &text)
    {
        items_.append(text);
        set_.insert(text);
    }

private:
    QStringList &items_;
    QSet<QString> set_;
};

class Evaluator {
public:
    Evaluator(Report &report, const QString &pageFolder)
        : r_(report), folder_(pageFolder), found_(r_.filesFound), missing_(r_.filesMissing),
          links_(r_.links), markers_(r_.pageMarkers)
    {
    }

    void images(int i, const QString &line, const QString &attr)
    {
        for (QString v : scanValues(line, attr)) {
            // A value is new when no list holds it yet; an empty one always is.
            if (v.isEmpty() || (!found_.holds(v) && !missing_.holds(v))) {
                if (lunet::fileExists(folder_ + v)) {
                    found_.add(v);
                } else {
                    missing_.add(v);
                    v += kNotLocated;
                }
            }
            if (v == kNotLocated)
                continue;
            if (attr == QLatin1String("background"))
                v += QStringLiteral("(Background Image)");
            r_.details.append(finding(i, v));
        }
    }

    void links(int i, const QString &line)
    {
        for (QString v : scanValues(line, QStringLiteral("<a href"))) {
            if (v.isEmpty()) {
                r_.details.append(finding(i, QStringLiteral("Appears to be a link without quotes")));
                continue;
            }
            // A link into a page is looked up by the page's name alone.
            const bool located = v.startsWith(u'#') || lunet::fileExists(v.section(u'#', 0, 0));
            if (!links_.holds(v))
                links_.add(v);
            r_.details.append(finding(i, located ? v : v + kNotLocated));
        }
    }

    void markers(int i, const QString &line)
    {
        for (QString v : scanValues(line, QStringLiteral("a name"))) {
            if (v.isEmpty()) {
                r_.details.append(finding(i, QStringLiteral("Appears to be a name without quotes")));
                continue;
            }
            const bool located = links_.holds(u'#' + v);
            if (!markers_.holds(v))
                markers_.add(v);
            r_.details.append(finding(i, located ? v : v + kNotLocated));
        }
    }

    void missingPages()
    {
        for (const QString &link : r_.links)
            if (link.startsWith(u'#') && !markers_.holds(link.mid(1)))
                r_.missingPages.append(link.mid(1));
        for (const QString &marker : r_.pageMarkers)
            if (!links_.holds(u'#' + marker))
                r_.missingPages.append(u'#' + marker);
    }

private:
    Report &r_;
    const QString folder_;
    ItemList found_, missing_, links_, markers_;
};

} // namespace

QStringList scanValues(const QString &line, const QString &attr)
{
    // Each occurrence is marked as it is taken, so the next search finds the
    // next one; no attribute overlaps itself, so searching on from behind the
    // mark finds the same.
    QStringList values;
    const qsizetype n = line.size();
    for (qsizetype p = line.indexOf(attr); p >= 0; p = line.indexOf(attr, p + 1)) {
        const qsizetype q1 = line.indexOf(u'"', p);
        if (q1 < 0) {
            values.append(QString());
            continue;
        }
        qsizetype q2 = line.indexOf(u'"', q1 + 1);
        if (q2 < 0)
            q2 = n - 1; // the line's last character is left out
        values.append(line.mid(q1 + 1, std::max<qsizetype>(0, q2 - q1 - 1)));
    }
    return values;
}

std::optional<QString> titleOf(const QString &line)
{
    static const QString tag = QStringLiteral("<title>");
    const qsizetype at = line.indexOf(tag);
    if (at < 0)
        return std::nullopt;
    const qsizetype from = at + tag.size();
    qsizetype to = line.indexOf(u'<', from);
    if (to < 0)
        to = line.size() - 1;
    return line.mid(from, std::max<qsizetype>(0, to - from));
}

Report evaluatePage(const QStringList &pageLines, const QString &pageFolder)
{
    QStringList lines;
    lines.reserve(pageLines.size());
    for (const QString &line : pageLines)
        lines.append(LowerCase(line));

    Report report;
    Evaluator evaluator(report, pageFolder);
    report.details.append(QStringLiteral("Searching for Title..."));
    for (const QString &line : lines) {
        if ((report.title = titleOf(line))) {
            report.details.append(*report.title);
            break;
        }
    }
    report.details.append(QStringLiteral("Searching for image items..."));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QLatin1String("<img ")))
            evaluator.images(i, lines[i], QStringLiteral("src"));
        if (lines[i].contains(QLatin1String("background")))
            evaluator.images(i, lines[i], QStringLiteral("background"));
    }
    report.details.append(QStringLiteral("Searching for link references..."));
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QLatin1String("<a href")))
            evaluator.links(i, lines[i]);
    report.details.append(QStringLiteral("Searching for page markers..."));
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QLatin1String("a name")))
            evaluator.markers(i, lines[i]);
    evaluator.missingPages();
    return report;
}

QStringList outsideLinks(const QStringList &lines)
{
    QStringList links;
    QSet<QString> held;
    for (const QString &raw : lines) {
        const QString line = LowerCase(raw);
        if (!line.contains(QLatin1String("<a href")))
            continue;
        for (const QString &v : scanValues(line, QStringLiteral("<a href")))
            if (!v.isEmpty() && !held.contains(v)) {
                held.insert(v);
                links.append(v);
            }
    }
    return links;
}

} // namespace evaluation
