#pragma once

// The harvest walk: for every parameter slot of every block of the catalogue
// (block ids 100 to 170, each block's parameter-name table, gaps included)
// one param_infos entry, plus the value names of the amp type. The
// queries are handed in, so the walk runs against an AxeFxLink or against
// anything else that answers them; progress is reported through signals
// before every slot. The walk itself never processes events: the window
// stays live because each query waits for its reply in an event loop (as
// AxeFxLink's do), and the progress window draws at the screen's pace. No
// widgets.

#include "midi/paraminfos.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class AxeFxLink;

class ParameterHarvest : public QObject
{
    Q_OBJECT

public:
    // Fills record and returns true, or returns false leaving it unchanged.
    using ParamInfoQuery = std::function<bool(int block, int param, param_infos &record)>;
    // Appends names and returns true, or returns false.
    using ValueNamesQuery = std::function<bool(int block, int param, QStringList &names)>;

    // The amp type parameter, whose value names make the amp table.
    static constexpr int kAmpBlock = 106;
    static constexpr int kAmpTypeParam = 0;

    ParameterHarvest(ParamInfoQuery paramInfo, ValueNamesQuery valueNames,
                     QObject *parent = nullptr);
    // Asks the link (which must outlive the harvest).
    explicit ParameterHarvest(AxeFxLink &link, QObject *parent = nullptr);

    // The number of slots the walk visits (1898 with the catalogue).
    static int slotTotal();
    // The progress label of a slot: the block's name, " / " and the slot's
    // name (empty for a gap).
    static QString slotLabel(int block, int param);

    // Walks the catalogue and returns the tables, tabAmplisTries included.
    // A gap, and a slot whose query fails, repeats the previous slot's values.
    ParamInfoTables run();

signals:
    // Once, before the first slot: the progress range (0 .. slotTotal() - 1).
    void rangeChanged(int minimum, int maximum);
    // Before each slot: its label and the number of slots handled before it.
    void slotStarted(const QString &label, int value);

private:
    ParamInfoQuery m_paramInfo;
    ValueNamesQuery m_valueNames;
};
