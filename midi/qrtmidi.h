#pragma once

#include "midi/dcmididata.h"
#include "midi/rterror.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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

    // The MIDI system the RtMidi object talks to; RtMidi::UNSPECIFIED while
    // there is no object.
    RtMidi::Api currentApi() const { return m_api; }

    // Turns the input and output names of one device into the same text.
    static QString normalizedPortName(const QString &name);

    // How long the JACK output may still read its buffers after its port has
    // closed (see retire()).
    static constexpr int kCloseGraceMs = 50;
    // RtMidi objects of this process handed to retire() and not yet deleted.
    static int retiringCount();

protected:
    // Makes the RtMidi object of the subclass with the given API (the
    // subclass keeps it) and returns the API it really uses; throws RtError
    // when RtMidi refuses.
    using RtMidiMaker = std::function<RtMidi::Api(RtMidi::Api api)>;

    // Runs right after a port has been opened.
    virtual void afterOpen() = 0;
    // The RtMidi object, or null.
    virtual RtMidi *rtMidi() const = 0;
    // Creates the RtMidi object; false (with an error text) when RtMidi
    // refuses.
    virtual bool createRtMidi() = 0;
    // Closes the port, deletes the RtMidi object and clears the pointer.
    virtual void destroyRtMidi() = 0;

    // For createRtMidi(): RtMidi's default API first. RtMidi does not fall
    // back by itself when its default system is missing (on Linux its ALSA
    // constructors throw without a sequencer), so when that fails the other
    // compiled APIs are tried in RtMidi's order. An API counts only when its
    // object can also reach its MIDI system (a JACK object is made even
    // without a server, and then only complains). False, with a line of
    // error text per refusal, when none works.
    bool createWithFallback(const RtMidiMaker &make);
    // For destroyRtMidi(): lets `midi` (the RtMidi object) go once kCloseGraceMs have passed
    // since the last port of this object closed, from the event loop when
    // that is still to come (at the latest as the application goes).
    // RtMidi's JACK output frees the buffers its process callback reads
    // before it stops that callback, so deleting it right after closing its
    // port can crash. Nothing waits meanwhile.
    void retire(std::shared_ptr<void> midi);

    void appendError(const QString &text);

private:
    int lookUpPort(const QString &name) const;
    bool tryApi(const RtMidiMaker &make, RtMidi::Api api);
    // A line of error text for a failed attempt at creating the object.
    void appendCreateError(const std::string &message);

    QString m_errorText;
    QHash<QString, int> m_portMap;
    QString m_portName;
    int m_portIndex = -1;
    RtMidi::Api m_api = RtMidi::UNSPECIFIED;
    // A port was registered by openPort() since the last close().
    bool m_portRegistered = false;
    // Started when the last registered port closed.
    QElapsedTimer m_sinceClose;
};
