/*
 * Turns the command line into a SimOptions, checking values before the simulator uses them.
 * parseSimOptions() declares the switches, lets QCommandLineParser split the arguments, then
 * converts and validates the values one after another, with parseSlots() and parseSlot() handling
 * the block:param lists. The first problem is reported through complain() and ends the parsing
 * with false, at which point the options may be partly filled and should not be used.
 */
#include "simoptions.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// The model travels as a single SysEx data byte, which has seven usable bits.
constexpr int kMaxModelId = 0x7F;
constexpr int kMaxId = 0x3FFF; // two 7-bit bytes

// Goes to standard error because standard output carries the READY line that the starting process
// reads.
void complain(const QString &text)
{
    std::fprintf(stderr, "axefxsim: %s\n", qPrintable(text));
}

// "block:param" -> slot key.
bool parseSlot(const QString &text, int *slot)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    bool blockOk = false;
    bool paramOk = false;
    // value() returns an empty string for a missing part, which toInt() refuses, so "100" without
    // a colon fails cleanly instead of reading past the list.
    const int block = parts.value(0).toInt(&blockOk);
    const int param = parts.value(1).toInt(&paramOk);
    // The size check catches surplus parts: in "100:5:7" the first two numbers are fine, but there
    // are three parts. The output is written only after all checks pass.
    if (parts.size() != 2 || !blockOk || !paramOk || block < 0 || block > kMaxId || param < 0
        || param > kMaxId)
        return false;
    *slot = SimOptions::slotKey(block, param);
    return true;
}

bool parseSlots(const QStringList &texts, QSet<int> *slotSet)
{
    for (const QString &list : texts) {
        // Each use of the switch may hold several slots: "100:1, 100:2," yields two, since blanks
        // around an entry are trimmed and the empty piece after the last comma is skipped.
        for (const QString &text : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            int slot = 0;
            if (!parseSlot(text.trimmed(), &slot)) {
                complain(QStringLiteral("bad slot \"%1\" (expected block:param)").arg(text));
                return false;
            }
            // Being a set, it takes a slot named twice only once. Slots inserted before a bad one
            // stay in it when the function returns false.
            slotSet->insert(slot);
        }
    }
    return true;
}

} // namespace

// The values already in the options serve as defaults for the client, port names, api, model and
// seed, and the help text shows them. They must therefore be set before the call.
bool parseSimOptions(const QStringList &arguments, SimOptions *options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated AxeFx: opens a MIDI input and output port and answers the identify, "
        "parameter-information and value-names requests. Prints \"READY\", the input port's "
        "and the output port's full names, separated by tabs, once the ports are open; runs "
        "until SIGTERM or SIGINT, or until its parent process ends."));
    parser.addHelpOption();
    const QCommandLineOption client(QStringLiteral("client"),
                                    QStringLiteral("Base of the client names (the process id "
                                                   "and \"in\"/\"out\" are appended)."),
                                    QStringLiteral("name"), options->clientName);
    const QCommandLineOption inPort(QStringLiteral("in-port"),
                                    QStringLiteral("Name of the input port."),
                                    QStringLiteral("name"), options->inPortName);
    const QCommandLineOption outPort(QStringLiteral("out-port"),
                                     QStringLiteral("Name of the output port."),
                                     QStringLiteral("name"), options->outPortName);
    const QCommandLineOption api(QStringLiteral("api"),
                                 QStringLiteral("MIDI system: jack or alsa."),
                                 QStringLiteral("api"), options->api);
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Model byte (0..127) of the replies."),
                                   QStringLiteral("id"), QString::number(options->modelId));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the made-up slot values."),
                                  QStringLiteral("n"), QString::number(options->seed));
    const QCommandLineOption table(QStringLiteral("table"),
                                   QStringLiteral("Table file to load (repeatable)."),
                                   QStringLiteral("file"));
    const QCommandLineOption writeTable(
        QStringLiteral("write-table"),
        QStringLiteral("Writes the table in use (blocks 100..170, parameters 0..127) to file."),
        QStringLiteral("file"));
    const QCommandLineOption noIdentify(QStringLiteral("no-identify"),
                                        QStringLiteral("Never answer the identify request."));
    const QCommandLineOption noNames(QStringLiteral("no-names"),
                                     QStringLiteral("Never answer value-names requests."));
    const QCommandLineOption silent(
        QStringLiteral("silent"),
        QStringLiteral("Never answer parameter information for these slots (block:param, "
                       "comma-separated, repeatable)."),
        QStringLiteral("slots"));
    const QCommandLineOption badEnd(
        QStringLiteral("bad-end"),
        QStringLiteral("Before the reply for these slots, send a look-alike with other values "
                       "whose byte 32 is not F7 (block:param, comma-separated, repeatable)."),
        QStringLiteral("slots"));
    const QCommandLineOption prefix(
        QStringLiteral("prefix"),
        QStringLiteral("Hexadecimal bytes put before every reply in the same message."),
        QStringLiteral("hex"));
    const QCommandLineOption chatter(
        QStringLiteral("chatter"),
        QStringLiteral("Send other messages (a note, a foreign SysEx and an AxeFx message of "
                       "another function) before every reply."));
    // The default here is fixed at 0 and does not come from the options passed in, so a delay set
    // there beforehand is overwritten.
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Milliseconds before every reply."),
                                   QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption record(
        QStringLiteral("record"),
        QStringLiteral("Appends every received message to file, one hexadecimal line each."),
        QStringLiteral("file"));
    parser.addOptions({client, inPort, outPort, api, model, seed, table, writeTable, noIdentify,
                       noNames, silent, badEnd, prefix, chatter, delay, record});
    // parse() only reports errors, while process() would print its own message and exit; this way
    // the caller decides what happens.
    if (!parser.parse(arguments)) {
        complain(parser.errorText());
        return false;
    }
    // parse() does not act on the help switch, so it is handled by hand. showHelp() prints the
    // text and ends the process, so nothing below runs.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty()) {
        complain(QStringLiteral("unexpected argument ") + parser.positionalArguments().first());
        return false;
    }

    options->clientName = parser.value(client);
    options->inPortName = parser.value(inPort);
    options->outPortName = parser.value(outPort);
    // Lowered before the comparison, so "ALSA" is accepted, and apiNamed() can later compare with
    // the lower-case name alone.
    options->api = parser.value(api).toLower();
    if (options->api != QLatin1String("jack") && options->api != QLatin1String("alsa")) {
        complain(QStringLiteral("unknown api ") + options->api);
        return false;
    }
    bool ok = false;
    // Base 0 follows C notation: "16" and "0x10" both give 16, while "010" is read as octal and
    // gives 8.
    options->modelId = parser.value(model).toInt(&ok, 0);
    if (!ok || options->modelId < 0 || options->modelId > kMaxModelId) {
        complain(QStringLiteral("bad model id ") + parser.value(model));
        return false;
    }
    // Also in C notation. A negative number or one too large for an unsigned int clears ok and is
    // refused.
    options->seed = parser.value(seed).toUInt(&ok, 0);
    if (!ok) {
        complain(QStringLiteral("bad seed ") + parser.value(seed));
        return false;
    }
    // Plain decimal, unlike the model and seed: "0x10" is an error here.
    options->replyDelayMs = parser.value(delay).toInt(&ok);
    if (!ok || options->replyDelayMs < 0) {
        complain(QStringLiteral("bad delay ") + parser.value(delay));
        return false;
    }
    // The files keep the order of the command line, which is the order main() loads them in.
    options->tableFiles = parser.values(table);
    options->writeTableFile = parser.value(writeTable);
    options->answerIdentify = !parser.isSet(noIdentify);
    options->answerNames = !parser.isSet(noNames);
    // The second list is not parsed when the first one fails, so only one complaint is printed.
    if (!parseSlots(parser.values(silent), &options->silentSlots)
        || !parseSlots(parser.values(badEnd), &options->badEndSlots))
        return false;
    // Without the switch the prefix stays as the caller left it.
    if (parser.isSet(prefix)) {
        const QByteArray hex = parser.value(prefix).toLatin1();
        options->replyPrefix = QByteArray::fromHex(hex);
        // fromHex() skips characters that are not hexadecimal digits, so errors show only by
        // converting back and comparing. "f0 7d" gives F07D on both sides and passes; "F" becomes
        // the byte 0F, which differs from "F", so an odd number of digits is refused as well.
        // Spaces are removed from the input since toHex() writes none.
        if (options->replyPrefix.toHex().toUpper() != QByteArray(hex).replace(' ', "").toUpper()) {
            complain(QStringLiteral("bad hexadecimal bytes ") + parser.value(prefix));
            return false;
        }
    }
    options->chatter = parser.isSet(chatter);
    options->recordFile = parser.value(record);
    return true;
}
