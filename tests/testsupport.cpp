#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace TestSupport {

namespace {
constexpr int kPollIntervalMs = 5;
constexpr int kGiveUpAfterMs = 20000;
} // namespace

void isolateSettings()
{
    static QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("talox-tests.example"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("talox-tests.example"));
    QCoreApplication::setApplicationName(QStringLiteral("TALOXEdit"));
    clearSettings();
}

void clearSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

void answerNextModal(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer(qApp);
    auto *elapsed = new int(0);
    timer->setInterval(kPollIntervalMs);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, answer]() {
        *elapsed += kPollIntervalMs;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            answer(modal);
            return;
        }
        if (*elapsed > kGiveUpAfterMs) {
            // Nothing appeared: give up so that no test waits forever.
            timer->stop();
            timer->deleteLater();
            delete elapsed;
        }
    });
    timer->start();
}

void clickMessageBoxButton(int standardButton)
{
    answerNextModal([standardButton](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        if (QAbstractButton *button =
                box->button(static_cast<QMessageBox::StandardButton>(standardButton)))
            button->click();
        else
            box->reject();
    });
}

void answerFileDialog(const QString &path)
{
    answerNextModal([path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

} // namespace TestSupport
