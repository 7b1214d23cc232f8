/*
 * Creates the tool windows one after another with Form1 passed to each, so Form1 has to be created
 * first. The last call also ends the start-up hourglass, so a window added here belongs before
 * FrameAttrForm.
 */
#include "shell/ToolWindows.h"

#include "platform/Form.h"
#include "shell/MainWindow.h"
#include "tools/EffectsForm.h"
#include "tools/EvaluateForm.h"
#include "tools/FrameAttrForm.h"
#include "tools/FrameForm.h"
#include "tools/ListRollUps.h"
#include "tools/TextRollUps.h"
#include "tools/WebForm.h"
#include "tools/WiseGuy.h"

using namespace lunet;

void CreateToolWindows()
{
    CreateForm(EffectsForm, Form1);
    CreateForm(WiseGuyForm, Form1);
    CreateForm(WebFormForm, Form1);
    CreateForm(EvaluateForm, Form1);
    CreateForm(TextRollUp, Form1);
    CreateForm(HeadingRollUp, Form1);
    CreateForm(TableRollUp, Form1);
    CreateForm(ListRollUp, Form1);
    CreateForm(hrRollUp, Form1);
    CreateForm(FrameForm, Form1);
    CreateForm(FrameAttrForm, Form1);
}
