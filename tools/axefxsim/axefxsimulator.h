#pragma once

// The simulated AxeFx: a MIDI input port that receives the editor's System
// Exclusive requests and a MIDI output port that carries the answers. RtMidi
// delivers incoming messages on its own thread; they are queued there and
// answered from the thread that calls run(), never from inside RtMidi's
// callback.

#include "simoptions.h"
#include "simtable.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <RtMidi.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class AxeFxSimulator
{
public:
    AxeFxSimulator(const SimOptions &options, const SimTable &table);
    ~AxeFxSimulator();

    AxeFxSimulator(const AxeFxSimulator &) = delete;
    AxeFxSimulator &operator=(const AxeFxSimulator &) = delete;

    // Opens both ports; false with errorText() when MIDI refuses.
    bool open();
    // Full names of the opened ports, as other clients list them.
    QString inPortFullName() const { return m_inFullName; }
    QString outPortFullName() const { return m_outFullName; }
    QString errorText() const { return m_error; }

    // Answers requests until stop becomes true.
    void run(const std::atomic<bool> &stop);

private:
    static void midiCallback(double deltaTime, std::vector<unsigned char> *message, void *userData);
    void enqueue(const std::vector<unsigned char> &message);
    bool takeMessage(QByteArray *message, const std::atomic<bool> &stop);

    void handle(const QByteArray &message);
    void answerIdentify();
    void answerParamInfo(int block, int param);
    void answerValueNames(int block, int param);
    void reply(const QByteArray &message);
    void send(const QByteArray &message);
    void record(const QByteArray &message);

    QByteArray header(int function) const;
    QByteArray paramInfoReply(const SimTable::Words &words) const;

    SimOptions m_options;
    SimTable m_table;
    std::unique_ptr<RtMidiIn> m_in;
    std::unique_ptr<RtMidiOut> m_out;
    QString m_inFullName;
    QString m_outFullName;
    QString m_error;
    QFile m_record;

    std::mutex m_queueMutex;
    std::condition_variable m_queueCondition;
    std::deque<QByteArray> m_queue;
};
