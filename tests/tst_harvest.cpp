#include "axefxsim.h"
#include "jackserver.h"
#include "midi/axefxlink.h"
#include "midi/qrtmidi.h"

#include <QtTest>

class TestHarvest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("HARV_EXTERNAL_JACK"))
            QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        QRtMidi::setMidiApi(RtMidi::UNIX_JACK);
    }
    void cleanupTestCase() { m_server.stop(); }
    void probe()
    {
        AxeFxSim sim;
        QVERIFY2(sim.start(), qPrintable(sim.errorText()));
        int ok = 0;
        QElapsedTimer t;
        for (int i = 0; i < 40; ++i) {
            AxeFxLink link;
            t.start();
            bool d = link.discover();
            qDebug() << "discover" << d << t.elapsed();
            if (!d) continue;
            ++ok;
            t.start();
            param_infos r;
            int good = 0;
            for (int k = 0; k < 100; ++k)
                good += link.queryParamInfo(106, k % 17, r);
            qDebug() << "100 queries" << good << t.elapsed() << "ms";
        }
        qDebug() << ok;
    }
private:
    JackServer m_server;
};
QTEST_MAIN(TestHarvest)
#include "tst_harvest.moc"
