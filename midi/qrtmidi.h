#pragma once

#include "midi/dcmididata.h"
#include "midi/rterror.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// Common base of the MIDI port objects: owns one RtMidi object (created by
// init(), of the direction the subclass provides), keeps the map from port
// names to RtMidi port numbers and the name and number of the open port, and
// collects error text. Nothing here throws; failures return false and leave
// their text in errorText(). All operations belong to the thread that owns the
// object.
class QRtMidi : public QObject
{
    Q_OBJECT

public:
    explicit QRtMidi(QObject *parent = nullptr);
    ~QRtMidi() override;

    // reset(), then creates the RtMidi object and reads its ports.
    bool init();
    // Forgets the ports and the selected name and destroys the RtMidi object.
    void reset();
    // Rebuilds the port map (creating the RtMidi object first if needed).
    bool refreshPorts();
    // The port names of the map, in no particular order.
    QStringList portNames() const;
    int portCount() const;

    // Opens the port of that exact name; an empty name re-opens the port
    // selected before.
    bool open(const QString &name);
    void close();
    bool isOpen() const;

    void clearError();
    QString errorText() const;

    QString portName() const { return m_portName; }
    int portIndex() const { return m_portIndex; }

    // Turns the input and output names of one device into the same text.
    static QString normalizedPortName(const QString &name);

    // The RtMidi API that the port objects use. On Windows (and macOS) it is
    // RtMidi's default. On Linux it is RtMidi's default (ALSA) while an ALSA
    // sequencer is present, otherwise JACK when RtMidi was built with it.
    static RtMidi::Api midiApi();
    // Fixes the API for the port objects created from now on.
    static void setMidiApi(RtMidi::Api api);

protected:
    // Runs right after a port has been opened.
    virtual void afterOpen() = 0;
    // The RtMidi object, or null.
    virtual RtMidi *rtMidi() const = 0;
    // Creates the RtMidi object; false (with an error text) when RtMidi
    // refuses.
    virtual bool createRtMidi() = 0;
    // Closes the port, deletes the RtMidi object and clears the pointer.
    virtual void destroyRtMidi() = 0;

    void appendError(const QString &text);

private:
    int lookUpPort(const QString &name) const;

    QString m_errorText;
    QHash<QString, int> m_portMap;
    QString m_portName;
    int m_portIndex = -1;
};
