// An editor host that is only a memo: no main window, no preview, nothing
// of the shell. It counts the preview reloads asked for.
#pragma once

#include "platform/EditorHost.h"
#include "platform/Memo.h"

class MemoHost : public lunet::TEditorHost {
public:
    MemoHost() { WebPage = &memo; }

    void UpdateWebView() override { ++reloads; }
    void Cut1Click() override { memo.cut(); }
    QWidget *HostWindow() override { return nullptr; }
    int EditorPaneBottom() override { return 0; }

    lunet::TMemo memo;
    int reloads = 0;
    int locationsShown = 0;

protected:
    void ShowLocation() override { ++locationsShown; }
};
