// The "Open HTML Page" dialog: folder, filter and file lists with a small
// preview of the selected file. Its OK hands the chosen file's full path to
// the main window's LoadFile. It stays with its owner after closing.
#pragma once

#include "platform/Form.h"
#include "ui_OpenPage.h"

#include <functional>

class TOpenHTMLForm : public lunet::TForm, public Ui::TOpenHTMLForm {
    Q_OBJECT
public:
    explicit TOpenHTMLForm(QWidget *owner = nullptr);

    void FileListBox1Change();
    void OKBtnClick();
    void FileListBox1KeyPress(char &key);

    // Shows a file, named relative to the current folder, in the preview.
    std::function<void(const QString &name)> PreviewFile;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void closeWith(int result);
};
