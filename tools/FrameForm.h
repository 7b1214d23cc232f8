// "Frame Creation": lays out a page of up to three rows of up to three frames
// on nested splitters and writes it as a frameset page in place of the
// editor's text. Created at start-up, it keeps its layout, title and the
// cells' attributes for the whole run.
#pragma once

#include "platform/FileDialogs.h"
#include "platform/Form.h"
#include "tools/FrameSettings.h"
#include "ui_FrameForm.h"

#include <array>

namespace lunet {
class TEditorHost;
class TScaler;

// The save dialog of the frame settings: a name whose ".par" companion
// would be the file itself is refused and asked again.
class TFrameSaveDialog : public TSaveDialog {
    Q_OBJECT
public:
    using TSaveDialog::TSaveDialog;

protected:
    QString accept(const QString &path) const override;
};
} // namespace lunet

class TFrameForm : public lunet::TForm, public Ui::TFrameForm {
    Q_OBJECT
public:
    explicit TFrameForm(lunet::TEditorHost *editor);
    ~TFrameForm() override;

    lunet::TOpenDialog *OpenDialog1;
    lunet::TFrameSaveDialog *SaveDialog1;

    void Row1Bar1Change() { barChange(1, 0); }
    void Row1Bar2Change() { barChange(1, 1); }
    void Row2Bar1Change() { barChange(2, 0); }
    void Row2Bar2Change() { barChange(2, 1); }
    void Row3Bar1Change() { barChange(3, 0); }
    void Row3Bar2Change() { barChange(3, 1); }
    void Row1HeightChange() { barChange(0, 0); }
    void Row2HeightChange() { barChange(0, 1); }
    void MainRowsSplit1Move(int position) { splitMove(0, 0, position); }
    void MainRowsSplit2Move(int position) { splitMove(0, 1, position); }
    void Row1Split1Move(int position) { splitMove(1, 0, position); }
    void Row1Split2Move(int position) { splitMove(1, 1, position); }
    void Row2Split1Move(int position) { splitMove(2, 0, position); }
    void Row2Split2Move(int position) { splitMove(2, 1, position); }
    void Row3Split1Move(int position) { splitMove(3, 0, position); }
    void Row3Split2Move(int position) { splitMove(3, 1, position); }
    void OrientationClick();
    void FormResize();
    void Cell1HotSpotClick(THTMLViewer *Sender, const QString &SRC, bool &Handled);
    void Open1Click();
    void Save1Click();
    void FramesOkClick();
    void ReturnandAbandon1Click();

    // The layout the splitters and the orientation hold.
    lunet::TFrameLayout Layout() const;
    void SaveFrameSettings(const QString &name);
    // Applies a layout file pair checked whole; a bad pair changes nothing.
    void LoadFrameSettings(const QString &name);

    // Splitter s (0 MainRows, 1-3 the rows), its scroll bars and labels.
    lunet::TThreeWaySplitter *splitter(int s) const { return splitters_[s]; }
    lunet::TScrollBar *barScroll(int s, int bar) const { return scrolls_[s][bar]; }
    QLabel *barLabel(int s, int bar) const { return labels_[s][bar]; }
    THTMLViewer *cell(int k) const { return cells_[k - 1]; }

protected:
    void FormCreate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpSplitters();
    void setUpCells();
    void barChange(int s, int bar);
    void splitMove(int s, int bar, int position);
    // The label and pane of one bar from the splitter's position.
    void followBar(int s, int bar);
    // The scroll bars, labels and panes of splitter s as their handlers
    // would set them, without moving the splitter.
    void followSplitter(int s);

    lunet::TEditorHost *editor_;
    lunet::TScaler *scaler_ = nullptr;
    std::array<lunet::TThreeWaySplitter *, 4> splitters_;
    std::array<std::array<lunet::TScrollBar *, 2>, 4> scrolls_;
    std::array<std::array<QLabel *, 2>, 4> labels_;
    std::array<THTMLViewer *, 9> cells_;
};

extern TFrameForm *FrameForm;
