#pragma once

#include <QObject>

class AxeFxLink;
class HarvestProgressWindow;
class ParamInfoTables;
class WindowServices;

// The front-panel picture: a click opens the maker's web page; a click with
// Ctrl and Shift held harvests the parameter descriptions of a connected
// AxeFx and writes them as the firmware's "ParamsInfos.h".
class HarvestCommand : public QObject
{
    Q_OBJECT
public:
    explicit HarvestCommand(WindowServices &window, QObject *parent = nullptr);

    void onLinkClicked();
    bool isRunning() const { return running; }

    // The file step, on its own so that it can also run without a device:
    // asks where to put the header, proposing "ParamsInfos.h" in the folder
    // of the last header written, writes it and reports the outcome in the
    // log. A cancelled dialog writes nothing and says nothing. True when the
    // header was written.
    bool saveHeader(const ParamInfoTables &tables);

    // The walk as the user sees it: `progress` shown and following every
    // slot asked of `link`; the caller closes it.
    static ParamInfoTables harvestWithProgress(AxeFxLink &link, HarvestProgressWindow &progress);

private:
    void harvest();

    WindowServices &window;
    // The harvest's waits keep the window usable, so the picture can be
    // clicked again meanwhile; only one harvest may hold the MIDI ports.
    bool running = false;
};
