// An editor host that is only memos: no main window, no preview, nothing of
// the shell.
#pragma once

#include "platform/EditorHost.h"
#include "platform/Memo.h"

class MemoHost : public lunet::TEditorHost {
public:
    MemoHost()
    {
        WebPage = &memo;
        OutsideWebPage = &outside;
    }

    void UpdateWebView() override { ++reloads; }
    void Cut1Click() override { memo.cut(); }
    QWidget *HostWindow() override { return nullptr; }
    int EditorPaneBottom() override { return 0; }
    QString Browser() const override { return browser; }

    lunet::TMemo memo;
    lunet::TMemo outside;
    QString browser;
    int reloads = 0;
    int locationsShown = 0;

protected:
    void ShowLocation() override { ++locationsShown; }
};
