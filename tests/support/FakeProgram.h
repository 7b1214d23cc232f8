// A stand-in for another program (a browser, a mail program) in tests that
// start programs: a shell script in a folder of the test that records every
// start, its arguments and working folder, in a file of its own. Run by the
// test, it stays running until the test ends, as the user's own instance of
// the program would.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace lunet::test {

class FakeProgram {
public:
    struct Start {
        QStringList arguments;
        QString folder; // physical path
    };

    // A script called name followed by this process's id (so that tests
    // running at the same time never see each other's) in folder.
    FakeProgram(const QString &folder, const QString &name)
        : path_(folder + u'/' + name + QString::number(::getpid())), starts_(path_ + ".starts")
    {
        QDir().mkpath(starts_);
        QFile script(path_);
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write("#!/bin/sh\n"
                     "if [ -n \"$FAKE_PROGRAM_STAYS\" ]; then\n"
                     "  while read -r line; do :; done\n"
                     "  exit 0\n"
                     "fi\n"
                     "out='" + QFile::encodeName(starts_) + "'/$$\n"
                     "{ for a; do printf '%s\\0' \"$a\"; done; printf '%s' \"$(pwd -P)\"; } > \"$out.part\"\n"
                     "mv \"$out.part\" \"$out\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    ~FakeProgram()
    {
        if (!running_)
            return;
        running_->closeWriteChannel();
        if (!running_->waitForFinished(5000))
            running_->kill();
        running_->waitForFinished();
    }

    QString path() const { return path_; }

    // Starts the instance that stays running; false when it did not start.
    bool run()
    {
        running_ = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FAKE_PROGRAM_STAYS", "1");
        running_->setProcessEnvironment(environment);
        running_->start(path_, {});
        return running_->waitForStarted();
    }

    // The starts recorded so far, complete ones only.
    QList<Start> starts() const
    {
        QList<Start> found;
        const QDir folder(starts_);
        for (const QString &name : folder.entryList({"[0-9]*"}, QDir::Files)) {
            QFile record(folder.filePath(name));
            if (!record.open(QIODevice::ReadOnly))
                continue;
            QList<QByteArray> fields = record.readAll().split('\0');
            Start start;
            start.folder = QFile::decodeName(fields.takeLast());
            for (const QByteArray &field : fields)
                start.arguments << QFile::decodeName(field);
            found << start;
        }
        return found;
    }
    // The starts once the first has come (waiting up to 10 seconds for it)
    // and any others have had a moment more; none when none came.
    QList<Start> settledStarts() const
    {
        for (int i = 0; i < 500 && starts().isEmpty(); ++i)
            QTest::qWait(20);
        if (!starts().isEmpty())
            QTest::qWait(100);
        return starts();
    }
    void forgetStarts() const
    {
        for (const QString &name : QDir(starts_).entryList(QDir::Files))
            QFile::remove(starts_ + u'/' + name);
    }

private:
    QString path_, starts_;
    std::unique_ptr<QProcess> running_;
};

} // namespace lunet::test
