#pragma once

// A timer on a Clock: the part of QTimer the editor uses. Stopped when
// created; emits timeout() from the event loop once `interval` ms of its
// clock have passed since start(), then stops (single-shot) or starts over.

#include <QObject>

class ClockTimer : public QObject
{
    Q_OBJECT

public:
    // What the timer stands for, for clocks that tell waits apart (a test's
    // clock cuts short only what depends on the peer):
    //   PeerWait: anything that ends early when the peer acts (the default);
    //   DataWait: the limit of one wait for data from the peer;
    //   LocalWait: a pause or a wait for the system to take written bytes,
    //   which the peer cannot shorten.
    enum class Kind { PeerWait, DataWait, LocalWait };

    using QObject::QObject;

    void setKind(Kind kind) { timerKind = kind; }
    Kind kind() const { return timerKind; }

    virtual void setSingleShot(bool singleShot) = 0;
    virtual bool isSingleShot() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // (Re)starts the timer with its interval.
    virtual void start() = 0;
    // Sets the interval to `ms` and (re)starts the timer.
    void start(int ms);
    virtual void stop() = 0;
    // True from start() until a single-shot timer has fired or it is stopped.
    virtual bool isActive() const = 0;

signals:
    void timeout();

private:
    Kind timerKind = Kind::PeerWait;
};
