#pragma once

// The harvest walk: for every parameter slot of every block of the catalogue
// (block ids 100 to 170, each block's parameter-name table, gaps included)
// one param_infos entry, plus the value names of the amp type. The queries
// are handed in, so the walk runs against an AxeFxLink or against anything
// else that answers them; each query answers through its callback, at once
// or later from the event loop. The walk is a state machine driven by those
// answers: it never waits and never processes events itself. Progress is
// reported through signals before every slot. No widgets.

#include "midi/paraminfos.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class AxeFxLink;
struct ParamName;

class ParameterHarvest : public QObject
{
    Q_OBJECT

public:
    // `done` gets true and the slot's record, or false.
    using ParamInfoDone = std::function<void(bool ok, const param_infos &record)>;
    using ParamInfoQuery = std::function<void(int block, int param, ParamInfoDone done)>;
    // `done` gets true and the names, or false.
    using ValueNamesDone = std::function<void(bool ok, const QStringList &names)>;
    using ValueNamesQuery = std::function<void(int block, int param, ValueNamesDone done)>;

    // The amp type parameter, whose value names make the amp table.
    static constexpr int kAmpBlock = 106;
    static constexpr int kAmpTypeParam = 0;

    ParameterHarvest(ParamInfoQuery paramInfo, ValueNamesQuery valueNames,
                     QObject *parent = nullptr);
    // Asks the link (which must outlive the harvest, or see cancel()).
    explicit ParameterHarvest(AxeFxLink &link, QObject *parent = nullptr);

    // The number of slots the walk visits (1898 with the catalogue).
    static int slotTotal();
    // The progress label of a slot: the block's name, " / " and the slot's
    // name (empty for a gap).
    static QString slotLabel(int block, int param);

    // Starts the walk from scratch; finished() comes at its end (before
    // start() returns when every query answers at once). A gap, and a slot
    // whose query fails, repeats the previous slot's values.
    void start();
    // Stops the walk: no further query, no finished(). An answer that still
    // comes for the query under way is ignored.
    void cancel();
    bool isRunning() const { return running; }
    // The tables of the last finished walk, tabAmplisTries included.
    const ParamInfoTables &tables() const { return result; }

signals:
    // Once, before the first slot: the progress range (0 .. slotTotal() - 1).
    void rangeChanged(int minimum, int maximum);
    // Before each slot: its label and the number of slots handled before it.
    void slotStarted(const QString &label, int value);
    // The walk is over; tables() holds what it found.
    void finished();

private:
    // Goes from slot to slot until a query is left to answer later or the
    // walk is over.
    void walk();
    // The block after the current one; false after the last.
    bool enterNextBlock();
    void onParamInfo(int walkId, bool ok, const param_infos &record);
    void onValueNames(int walkId, bool ok, const QStringList &names);
    // The current slot gets the working record; the walk goes on.
    void completeSlot();
    void slotAnswered();

    ParamInfoQuery m_paramInfo;
    ValueNamesQuery m_valueNames;

    bool running = false;
    // Tells the answers of one walk from those of an earlier, cancelled one.
    int walkId = 0;
    ParamInfoTables result;
    // Where the walk is: the block, its table and the slot.
    int block = 0;
    const ParamName *table = nullptr;
    int slotCount = 0;
    int param = 0;
    int handled = 0;
    // One working record, carried from slot to slot.
    param_infos record;
    // A query of the current slot has not answered yet.
    bool awaiting = false;
    // A query is being asked (its answer may come before the call returns).
    bool asking = false;
};
