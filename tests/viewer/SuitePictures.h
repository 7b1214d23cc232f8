// The viewer's pictures for one test suite or test: loaded unless another
// suite left them loaded, and then freed again, so that a test program run
// in one process leaks none of them.
#pragma once

#include "viewer/Document.h"

class TSuitePictures {
public:
    void Load()
    {
        owns_ = !DefImageBitmap;
        if (owns_)
            InitHtmlsubs();
    }
    void Free()
    {
        if (owns_)
            DoneHtmlsubs();
        owns_ = false;
    }

private:
    bool owns_ = false;
};
