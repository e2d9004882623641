#pragma once

// The file step of the front-panel harvest (MainWindow::onLinkClicked), on
// its own so that it can also run without a device: asks where to put the
// header, proposing "ParamsInfos.h" in the folder of the last header written
// ("LastHFolder"), writes it and reports the outcome in the window's log.

class MainWindow;
class ParamInfoTables;

namespace HarvestFile {
// A cancelled dialog writes nothing and says nothing. Returns true when the
// header was written.
bool saveHeader(MainWindow &window, const ParamInfoTables &tables);
} // namespace HarvestFile
