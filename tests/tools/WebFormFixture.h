// The "Form Functions" window on an editor host that is only a memo: the
// memo in Liberation Mono at a fixed pixel size, 80 characters wide unless a
// test narrows it, holding "A" CR LF "B" with the caret at the start of "B".
#pragma once

#include "platform/EditorHost.h"
#include "platform/Exceptions.h"
#include "platform/Memo.h"
#include "tests/support/ScriptedUser.h"
#include "tools/WebForm.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

class WebFormHost : public lunet::TEditorHost {
public:
    WebFormHost() { WebPage = &memo; }

    // A reload as the main window's: nothing while the flag is set.
    void UpdateWebView() override
    {
        if (!ViewerBusy)
            ++reloads;
    }
    void Cut1Click() override {}
    QWidget *HostWindow() override { return nullptr; }
    int EditorPaneBottom() override { return 0; }
    void InsertLines(int row, const QStringList &lines) override
    {
        if (failInsertion)
            throw lunet::EOutOfResources(QStringLiteral("Text greater than 32K"));
        TEditorHost::InsertLines(row, lines);
    }

    lunet::TMemo memo;
    int reloads = 0;
    bool failInsertion = false;
};

class WebFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPixelSize(12);
        font.setKerning(false);
        host.memo.setFont(font);
        host.memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        host.memo.resize(600, 300);
        host.memo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.memo));
        setWidth(80);
        host.memo.setText(QStringLiteral("A\r\nB"));
        host.memo.setSelStart(3);
        PageModified = false;
        ViewerBusy = false;
        lunet::CreateForm(WebFormForm, &host);
        form = WebFormForm;
    }
    void TearDown() override
    {
        delete WebFormForm;
        form = nullptr;
    }

    // Rows of exactly this many characters.
    void setWidth(int chars)
    {
        lunet::TMemo &memo = host.memo;
        const int advance = QFontMetrics(memo.font()).horizontalAdvance(QLatin1Char('x'));
        const int chrome = memo.width() - memo.viewport()->width();
        const int margin = int(2 * memo.document()->documentMargin());
        memo.resize(chrome + margin + chars * advance + advance / 2, memo.height());
        QApplication::processEvents();
    }

    void showPage(int page) { form->FormTabs->setTabIndex(page); }
    void add() { form->AddToForm->Click(); }
    QStringList page() const { return host.memo.logicalLines(); }
    int caret() const { return host.memo.SelStart(); }
    // The memo position of a logical line's start.
    int lineStart(int line) const
    {
        int pos = 0;
        const QStringList lines = page();
        for (int i = 0; i < line; ++i)
            pos += int(lines[i].size()) + 2;
        return pos;
    }
    // Fills a grid row from column 0.
    static void fillRow(lunet::TStringGrid *grid, int row, const QStringList &cells)
    {
        for (int col = 0; col < cells.size(); ++col)
            grid->setCells(col, row, cells[col]);
    }

    WebFormHost host;
    TWebFormForm *form = nullptr;
};
