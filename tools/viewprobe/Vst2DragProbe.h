#pragma once

/** Opens a VST2 plug-in's editor in a window of its own, drags the editor's
    corner resizer through the given number of steps with the display's own
    pointer (XTEST), and after each step prints
      step <i> <editor w> <editor h> <last size told to the host w> <h>
    Returns the process exit code. */
int runVst2DragProbe (const char* modulePath, int steps);
