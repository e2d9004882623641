/*
 * Carries out one command-line operation without a window and returns its exit code. run() picks
 * the handler by kind. File operations load a record, convert or compare it and write the result;
 * controller operations open a session, run a job in a local event loop and close the session
 * before they judge the outcome. The handlers index operation.files directly, so the caller must
 * supply the paths beforehand: one for reading from or sending to the controller, two for the
 * other operations.
 */
#include "scriptcommands.h"

#include "app/commandline.h"
#include "app/consoleservices.h"
#include "config/configcompare.h"
#include "config/configfile.h"
#include "config/configjson.h"
#include "config/configrecord.h"
#include "config/headerexport.h"
#include "controller/getconfigjob.h"
#include "controller/controllerprotocol.h"
#include "controller/controllersession.h"
#include "controller/queryjob.h"
#include "controller/sendconfigjob.h"
#include "controller/serialportlister.h"
#include "editor/pdfreport.h"

#include <QEventLoop>
#include <QSerialPort>

#include <cstdio>

namespace {
// A configuration file read into a fresh record, as the window opens one.
bool readConfiguration(const QString &path, ConfigRecord &record)
{
    // The record starts blank, whatever the caller had in it. On failure the error is printed
    // here, so callers just return kFailure.
    record.makeBlank();
    if (ConfigFile::read(path, record))
        return true;
    ConsoleServices::printError(ScriptCommands::tr("Error reading file %1").arg(path));
    return false;
}

// Turns an atomic write into an exit code, printing the reason when it fails, so handlers can
// return the result as it is.
int writeFile(const QString &path, const QByteArray &content)
{
    QString reason;
    if (ConfigFile::writeAtomically(path, content, &reason))
        return ScriptCommands::kSuccess;
    ConsoleServices::printError(ScriptCommands::tr("Cannot write %1: %2").arg(path, reason));
    return ScriptCommands::kFailure;
}

// Runs one exchange to its end: a command-line operation has nothing else to
// do meanwhile.
void runExchange(ControllerJob &job)
{
    QEventLoop loop;
    QObject::connect(&job, &ControllerJob::finished, &loop, &QEventLoop::quit);
    job.start();
    // A job may finish inside start(). Its finished() then reaches a loop that is not running yet,
    // where quit() has no effect, and exec() would wait for a signal that has already gone by.
    if (!job.isFinished())
        loop.exec();
}

// The serial port of the controller: the one named on the command line, or
// the first one that carries the controller's USB ids.
bool openController(const ScriptOperation &operation, ControllerSession &session)
{
    QString portName = operation.portName;
    if (portName.isEmpty()) {
        SerialPortEntry entry;
        if (!findControllerPort(SystemSerialPortLister(), &entry)) {
            ConsoleServices::printError(ScriptCommands::tr("No TALOX controller found"));
            return false;
        }
        portName = entry.portName;
    }
    if (!session.open(portName)) {
        ConsoleServices::printError(
            ScriptCommands::tr("Cannot open %1: %2").arg(portName, session.port()->errorString()));
        return false;
    }
    // An open port does not show that a controller is listening, so its version is asked for first
    // and an empty reply counts as no answer. The session is closed here in that case, because
    // callers return at once when this function fails.
    QueryJob version(&session, QueryJob::Kind::Version);
    runExchange(version);
    if (version.reply().isEmpty()) {
        ConsoleServices::printError(ScriptCommands::tr("TALOX™ did not answer"));
        session.close(false);
        return false;
    }
    return true;
}

// The hooks hold the console by reference, so it must outlive the job that calls them; both
// callers declare it before the job. The text is copied because the hooks are used after this
// function has returned.
ProgressHooks progressOn(ConsoleServices &console, const QString &text)
{
    ProgressHooks hooks;
    hooks.started = [&console, text] { console.startProgress(text); };
    hooks.progress = [&console](int percent) { console.setProgress(percent); };
    return hooks;
}
} // namespace

int ScriptCommands::run(const ScriptOperation &operation)
{
    switch (operation.kind) {
    case ScriptOperation::ReadController:
        return readController(operation);
    case ScriptOperation::SendController:
        return sendController(operation);
    case ScriptOperation::ExportHeader:
        return exportHeader(operation);
    case ScriptOperation::ExportPdf:
        return exportPdf(operation);
    case ScriptOperation::ExportText:
        return exportText(operation);
    case ScriptOperation::ImportText:
        return importText(operation);
    case ScriptOperation::Compare:
        return compare(operation);
    case ScriptOperation::None:
        break;
    }
    // Reached when no operation was chosen; the handlers return their own codes.
    return kUsageError;
}

int ScriptCommands::readController(const ScriptOperation &operation)
{
    QSerialPort port;
    ControllerSession session(&port);
    if (!openController(operation, session))
        return kFailure;
    ConsoleServices console;
    GetConfigJob read(&session, progressOn(console, tr("Reading configuration...")));
    runExchange(read);
    const GetConfigResult &result = read.result();
    console.endProgress();
    // The exchange is over, so the port is released before the image is checked and the file
    // written.
    session.close(false);

    ConfigRecord record;
    record.makeBlank();
    switch (result.status) {
    case GetConfigResult::Ok:
        if (record.loadImage(result.image))
            return writeFile(operation.files.at(0), record.image());
        break;
    case GetConfigResult::NoReply:
        console.appendLog(tr("TALOX™ did not answer"));
        return kFailure;
    case GetConfigResult::Refused:
        console.appendLog(tr("The controller refused to give its configuration"));
        return kFailure;
    case GetConfigResult::WrongSize:
        console.appendLog(
            tr("The configuration is from an older firmware.\nPlease upgrade your firmware first\n")
            + result.replyText + QStringLiteral(" != ")
            + QString::number(ConfigLayout::kImageSize));
        return kFailure;
    case GetConfigResult::ShortRead:
        break;
    }
    // Reached by a short read and also by a complete image that the record refuses to load. In
    // neither case is the output file touched.
    console.appendLog(tr("getConfiguration : Timeout during read"));
    return kFailure;
}

int ScriptCommands::sendController(const ScriptOperation &operation)
{
    ConfigRecord record;
    // The file is read before the port is opened, so an unreadable one ends the operation without
    // any exchange with the controller.
    if (!readConfiguration(operation.files.at(0), record))
        return kFailure;
    QSerialPort port;
    ControllerSession session(&port);
    if (!openController(operation, session))
        return kFailure;
    ConsoleServices console;
    SendConfigJob send(&session, record.image(),
                       progressOn(console, tr("Writing configuration...")));
    runExchange(send);
    const SendConfigResult &result = send.result();
    console.endProgress();
    session.close(false);
    // Success needs a written header, at least one outcome, and each outcome equal to kOutcomeOk.
    // With three outcomes of which the second differs, that one is logged and the result is
    // kFailure although the other two were good. The test for an empty list matters because the
    // loop below would find nothing to object to.
    bool confirmed = result.headerWritten && !result.outcomes.isEmpty();
    for (const QString &outcome : result.outcomes) {
        // The comparison uses the outcome exactly as received; trimming is for the log line only.
        if (outcome != QLatin1String(ControllerProtocol::kOutcomeOk)) {
            console.appendLog(tr("sendConfiguration : ") + outcome.trimmed());
            confirmed = false;
        }
    }
    if (!result.headerWritten)
        console.appendLog(tr("Cannot write to the controller"));
    else if (result.outcomes.isEmpty())
        console.appendLog(tr("sendConfiguration : ") + tr("no answer"));
    return confirmed ? kSuccess : kFailure;
}

int ScriptCommands::exportHeader(const ScriptOperation &operation)
{
    ConfigRecord record;
    if (!readConfiguration(operation.files.at(0), record))
        return kFailure;
    return writeFile(operation.files.at(1), configurationHeaderText(record));
}

int ScriptCommands::exportPdf(const ScriptOperation &operation)
{
    // The report is printed from the record, as the window prints it; no
    // widget is made.
    ConfigRecord record;
    if (!readConfiguration(operation.files.at(0), record))
        return kFailure;
    // The first path goes into the report along with the record, and the second is the file
    // written. A console is made only when writing fails.
    if (PdfReport::ofRecord(record, operation.files.at(0), CommandLine::versionText())
            .write(operation.files.at(1)))
        return kSuccess;
    ConsoleServices console;
    console.appendLog(tr("PDF generation failed : ") + operation.files.at(1));
    return kFailure;
}

int ScriptCommands::exportText(const ScriptOperation &operation)
{
    ConfigRecord record;
    if (!readConfiguration(operation.files.at(0), record))
        return kFailure;
    return writeFile(operation.files.at(1), ConfigJson::toJson(record));
}

// The reverse of exportText(): the JSON text comes from the first path and the record's binary
// image goes to the second. Nothing is written unless the whole text was accepted.
int ScriptCommands::importText(const ScriptOperation &operation)
{
    const QString &path = operation.files.at(0);
    ConfigRecord record;
    record.makeBlank();
    ConfigJson::Error error;
    if (!ConfigJson::readFile(path, record, &error)) {
        // An unreadable file gets the same message as in the other operations; for other errors
        // the parser's own message follows the path.
        ConsoleServices::printError(error.kind == ConfigJson::Error::Kind::Unreadable
                                        ? tr("Error reading file %1").arg(path)
                                        : path + QStringLiteral(": ") + error.message);
        return kFailure;
    }
    return writeFile(operation.files.at(1), record.image());
}

// Prints one line per difference and tells three results apart by exit code: kSuccess for equal
// files, kFilesDiffer when something was listed, and kFailure when a file could not be read. Two
// differences give two lines and kFilesDiffer; equal files print nothing. The second file is not
// read if the first one fails.
int ScriptCommands::compare(const ScriptOperation &operation)
{
    ConfigRecord first, second;
    if (!readConfiguration(operation.files.at(0), first)
        || !readConfiguration(operation.files.at(1), second))
        return kFailure;
    const auto differences = ConfigCompare::differences(first, second);
    QByteArray listing;
    for (const ConfigCompare::Difference &difference : differences)
        listing += ConfigCompare::describe(difference).toLocal8Bit() + '\n';
    std::fwrite(listing.constData(), 1, std::size_t(listing.size()), stdout);
    std::fflush(stdout);
    return differences.isEmpty() ? kSuccess : kFilesDiffer;
}
