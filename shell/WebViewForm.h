// The "Web View" window: the page being edited, rendered in a viewer of its
// own, with the link under the mouse in a status panel and a button that
// switches pictures on and off. It shows the editor's current text whenever
// it becomes active.
#pragma once

#include "platform/Form.h"
#include "ui_WebView.h"

class TWebViewForm : public lunet::TForm, public Ui::TWebViewForm {
    Q_OBJECT
public:
    explicit TWebViewForm(QWidget *owner = nullptr);

    void SpeedButton1Click();
    void HTMLViewer1HotSpotCovered(const QString &src);

protected:
    void FormActivate() override;

private:
    // Whether the view already shows the editor's current text.
    bool showsEditorText(const QStringList &lines) const;

    QStringList shownLines_; // the lines last handed to the viewer
    bool shown_ = false;
};
