/*
 * Registers three Qt resource collections on the first call; later calls do nothing.
 */
#include "resourceinit.h"

#include <QtGlobal>

static void initResourcesOnce()
{
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(configs);
    Q_INIT_RESOURCE(translations);
}

void initEditorResources()
{
    static const bool done = (initResourcesOnce(), true);
    Q_UNUSED(done);
}
