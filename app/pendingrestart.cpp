/*
 * Holds the single definition of the path its header declares.
 */
#include "pendingrestart.h"

QString pendingRestartPath;
