// The class library's open and save dialogs on Qt's own file dialog (never the
// desktop's), behind the scripted-user seam.
//
// Execute() asks the seam with kind "open" or "save" and the dialog's title as
// text ("Open" and "Save As" when Title is empty); the prompt's window is the
// QFileDialog, set up as it would be shown. The answer is the chosen path as a
// QString (a relative one counts from the folder the dialog opened on), or an
// invalid QVariant for Cancel. The checks that follow the choice (the default
// extension, the read-only refusal) run on scripted answers as on real ones.
#pragma once

#include <QObject>
#include <QString>

class QFileDialog;
class QWidget;

namespace lunet {

class TFileDialog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // "desc|mask;mask|desc|mask|...": each entry a description and its masks.
    QString Filter;
    // The chosen entry, counted from 1; a real dialog updates it.
    int FilterIndex = 1;
    // The chosen file as a full path; kept between uses, and the dialog opens
    // on its folder when it has one.
    QString FileName;
    // The folder the dialog opens on when FileName has none.
    QString InitialDir;
    QString DefaultExt;
    QString Title;

    // Runs the dialog; true when a file was chosen (then in FileName).
    bool Execute();

protected:
    virtual QString kind() const = 0;
    virtual QString defaultTitle() const = 0;
    virtual void setUp(QFileDialog &dialog) const = 0;
    // The chosen path made final, or an empty string to ask again.
    virtual QString accept(const QString &path) const = 0;
    virtual int programsFilterIndex() const { return 0; }

private:
    // The folder the dialog opens on when it starts from the name from.
    QString startFolder(const QString &from) const;
    // The path chosen, absolute; empty when cancelled.
    QString ask(const QString &from);
};

class TOpenDialog : public TFileDialog {
    Q_OBJECT
public:
    using TFileDialog::TFileDialog;

    // The filter (counted from 1) for programs, 0 for none. Programs have no
    // extension here, so under it the files with execute permission are
    // listed (and every folder) and a typed name gets no default extension.
    int ProgramsFilterIndex = 0;

protected:
    int programsFilterIndex() const override { return ProgramsFilterIndex; }
    QString kind() const override { return QStringLiteral("open"); }
    QString defaultTitle() const override { return QStringLiteral("Open"); }
    void setUp(QFileDialog &dialog) const override;
    // Adds DefaultExt to a typed name that has no extension and does not
    // exist as typed. The file need not exist.
    QString accept(const QString &path) const override;
};

class TSaveDialog : public TFileDialog {
    Q_OBJECT
public:
    using TFileDialog::TFileDialog;

protected:
    QString kind() const override { return QStringLiteral("save"); }
    QString defaultTitle() const override { return QStringLiteral("Save As"); }
    void setUp(QFileDialog &dialog) const override;
    // Refuses a file whose permission bits allow no writing ("<path> is
    // read-only. Choose another name."). Adds no extension and asks nothing
    // about replacing a file.
    QString accept(const QString &path) const override;
};

// True when the file's permission bits allow nobody to write it. Judged by
// the bits: access() lets root write anything.
bool isReadOnlyFile(const QString &path);

} // namespace lunet
