// The image index: a dialog of drive, folder, filter and file lists whose
// Create appends to the page, for every picture the file list shows, a line
// naming the file's location and a line showing it.
//
// The main window empties the page, then runs a new dialog modally; the
// dialog stays with its owner once closed.
#pragma once

#include "platform/Form.h"
#include "ui_ImageIndexForm.h"

#include <QStringList>

namespace lunet {
class TEditorHost;
}

// Folder and name joined by one "/" (the root already ends with one).
QString joinFolder(const QString &folder, const QString &name);

// The index of the pictures named, in the folder given.
struct TImageIndex {
    // Two lines per picture, then two empty lines.
    QStringList lines;
    // The first path that cannot stand in a tag; such pictures are left out.
    QString firstUnfit;
};

// Throws lunet::EOutOfResources "Text greater than 32K" when the lines pass
// what one page may hold.
TImageIndex buildImageIndex(const QString &folder, const QStringList &names);

class TImageIndexForm : public lunet::TForm, public Ui::TImageIndexForm {
    Q_OBJECT
public:
    explicit TImageIndexForm(lunet::TEditorHost *editor);

    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void BitBtn2Click();
    void BitBtn1Click();

protected:
    void Loaded() override;
    void FormCreate() override;

private:
    // The names the file list shows, in its order.
    QStringList listedFiles() const;
    void closeWith(int result);

    lunet::TEditorHost *const Editor;
};
