#pragma once

/** JUCE 7.0.5 writes and reads a window's WM_PROTOCOLS and WM_STATE
    properties as it puts the window on the desktop, through atoms it only
    looks up. On a bare X server with no window manager (xvfb-run) those atoms
    do not exist yet, the calls fail with BadAtom and Xlib ends the process.
    Interning them on the server before JUCE connects avoids that; it is
    harmless where a window manager runs. It also drops the X errors of
    requests on windows closed a moment before, as a host's error handler
    does, where Xlib's own would end the process. Returns whether a display
    was found.
*/
bool ensureWindowManagerAtoms();
