#include "instancelog.h"

Q_LOGGING_CATEGORY(lcInstance, "taloxedit.instance", QtWarningMsg)
