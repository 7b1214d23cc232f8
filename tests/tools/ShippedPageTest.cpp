// The first-use page the program ships is one the evaluator finds whole:
// every picture it names is there and every marker link has its marker.
#include "tools/PageEvaluation.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(ShippedPage, TheWelcomePageHasNoMissingPictureOrMarker)
{
    QFile file(QStringLiteral(LUNET_SOURCE_DIR "/resources/shipped/welcome.HTM"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    const auto report = evaluation::evaluatePage(lines, QStringLiteral(LUNET_SOURCE_DIR "/resources/shipped/"));
    EXPECT_EQ(report.title, QStringLiteral("welcome to lunet!"));
    EXPECT_TRUE(report.filesMissing.isEmpty()) << report.filesMissing.join(", ").toStdString();
    EXPECT_TRUE(report.missingPages.isEmpty()) << report.missingPages.join(", ").toStdString();
}
