// The five roll-up tool windows, created at start-up after the main window
// and alive until the program ends.
#pragma once

class TTextRollUp;
class THeadingRollUp;
class TTableRollUp;
class TListRollUp;
class ThrRollUp;

extern TTextRollUp *TextRollUp;
extern THeadingRollUp *HeadingRollUp;
extern TTableRollUp *TableRollUp;
extern TListRollUp *ListRollUp;
extern ThrRollUp *hrRollUp;
