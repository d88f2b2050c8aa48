#pragma once

/** Whether the host may resize the plug-in's editor: everywhere but in FL
    Studio. The format wrappers ask this before any editor exists (hosts ask
    before the view is attached), and the editor sets itself up from the same
    answer, so the two never disagree. Message thread or the host's UI thread;
    no includes, so that the wrappers' own sources can include it. */
bool lvqsx2HostMayResizeEditor();
