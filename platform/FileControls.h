// The class library's file-system controls: a drive list (here "/" and the
// home folder), a folder list, a filter list and a file list, and the label
// that shows the folder. Linked as the class library links them: the drive
// list drives the folder list, the folder list drives the file list and the
// label, the filter list sets the file list's mask.
//
// Entering a folder makes it the process's current folder, so names in the
// file list count from there. The file list shows names exactly as on disk,
// because callers append them to the folder and open them.
// Hooks run inside lunet::guard.
#pragma once

#include "platform/FileMask.h"

#include <QComboBox>
#include <QListWidget>
#include <functional>

class QLabel;
class QLineEdit;

namespace lunet {

class TFileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TFileListBox(QWidget *parent = nullptr);

    // Masks separated by ";" ("*.htm;*.html"); setting one re-reads the folder.
    QString Mask() const { return maskText_; }
    void setMask(const QString &mask);
    // The folder listed (the current folder at creation).
    QString Directory() const { return directory_; }
    void setDirectory(const QString &folder);
    // Re-reads the folder: its plain files that match the mask.
    void Update();

    // The selected name, without folder; empty when nothing is selected.
    QString FileName() const;

    // The list's name field: it shows the mask after each re-read and the
    // name of a file the user selects.
    void setFileEdit(QLineEdit *edit);

    // The selection changed (by the user or the keys), not by a re-read.
    std::function<void()> OnChange;
    std::function<void()> OnDblClick;
    // Each typed character as its 8-bit code; setting it to 0 swallows it.
    std::function<void(char &key)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void showInFileEdit(const QString &text);

    QString directory_;
    QLineEdit *fileEdit_ = nullptr;
    QString maskText_ = QStringLiteral("*.*");
    FileMask mask_{maskText_};
    bool rereading_ = false;
};

class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget *parent = nullptr);

    // The folder open in the list (the current folder at creation).
    QString Directory() const { return directory_; }
    // Enters folder: it becomes the process's current folder, then the list,
    // the linked file list and the label follow. Throws EInOutError when the
    // folder cannot be entered; then nothing changes.
    void setDirectory(const QString &folder);

    // The folder an item stands for.
    QString ItemPath(int row) const;

    void setFileList(TFileListBox *list);
    // The label shows the open folder, its middle folders shortened to
    // "..." when the whole path is wider than the label.
    void setDirLabel(QLabel *label);

    // A folder was entered (the linked file list and label have followed).
    std::function<void()> OnChange;

private:
    void fill();
    void follow();

    QString directory_;
    TFileListBox *fileList_ = nullptr;
    QLabel *dirLabel_ = nullptr;
};

class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget *parent = nullptr);

    // The folder of the chosen entry.
    QString Drive() const { return currentData().toString(); }
    void setDirList(TDirectoryListBox *list) { dirList_ = list; }

private:
    TDirectoryListBox *dirList_ = nullptr;
};

class TFilterComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TFilterComboBox(QWidget *parent = nullptr);

    // "desc|mask;mask|desc|mask|...": the list offers the descriptions.
    QString Filter() const { return filter_; }
    void setFilter(const QString &text);
    // The masks of the entry shown, joined by ";".
    QString Mask() const;

    // Picking an entry sets this list's mask (linking it sets none).
    void setFileList(TFileListBox *list) { fileList_ = list; }

private:
    QString filter_;
    QList<FileFilter> filters_;
    TFileListBox *fileList_ = nullptr;
};

} // namespace lunet
