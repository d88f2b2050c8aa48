/*
 * Lets the host resize the editor unless it is FL Studio.
 */
#include "plugin/EditorHostResize.h"

#include "plugin/HostTypeQuery.h"

bool lvqsx2HostMayResizeEditor()
{
    return ! HostTypeQuery::getHost().isFruityLoops();
}
