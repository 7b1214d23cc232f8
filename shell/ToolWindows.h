// The long-lived tool windows, created at start-up after the main window.
#pragma once

// Creates them in the program's order with the main window as their editor
// host: the element dialog, the wizard, the web-form builder, the evaluator,
// the five roll-ups, the frame creator and the frame attributes (whose
// creation ends the start-up hourglass).
void CreateToolWindows();
