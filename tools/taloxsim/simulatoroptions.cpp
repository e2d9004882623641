/*
 * Turns the simulator's command line into a SimulatorOptions. The parser is first told the
 * options, then texts, file names and switches are copied, and last the numbers are converted and
 * checked; a bad number prints a message on standard error and makes the result false. Texts
 * absent from the command line keep the value already in the struct, while file names and switches
 * are overwritten either way.
 */
#include "simulatoroptions.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// An absent option counts as success and leaves *value alone, so the default survives. A given
// value must be a whole decimal number that fits an int: "250" is stored, while "12ms" and
// "5000000000" fail, print the message and leave *value as it was.
bool toInt(const QCommandLineParser &parser, const QString &name, int *value)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int number = parser.value(name).toInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "taloxsim: --%s needs a number\n", qPrintable(name));
        return false;
    }
    *value = number;
    return true;
}

// The caller passes the field's own current value as the fallback. Only an absent option falls
// back: "--reset-text=" counts as set and gives an empty text.
QByteArray toBytes(const QCommandLineParser &parser, const QString &name,
                   const QByteArray &fallback)
{
    return parser.isSet(name) ? parser.value(name).toUtf8() : fallback;
}

} // namespace

// *options is filled in step by step, so after a false result it may already hold some values from
// the command line.
bool parseSimulatorOptions(const QStringList &arguments, SimulatorOptions *options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated TALOX controller on a pseudo-terminal. Prints the terminal's path on the "
        "first line of standard output, then answers the controller's commands until it is "
        "terminated or its standard input closes. Opening the port at 1200 baud and closing "
        "it again restarts it into the processor's SAM-BA boot loader, which a flasher "
        "(bossac --usb-port=false) can program; a reset with boot-from-flash set brings the "
        "controller back, with the version found after \"VERSIONSTRING\" in the new flash."));
    parser.addHelpOption();
    // The value name makes the parser demand an argument for the option; the switches at the end
    // of the list are built without one and take none.
    const auto text = [](const char *name, const char *help) {
        return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help),
                                  QStringLiteral("value"));
    };
    parser.addOptions({
        text("version-text", "answer to \"version\" (default 1.5.4)"),
        text("version-delay", "ms after the first \"version\" before any is answered"),
        text("reply-delay", "ms before every answer"),
        text("delayed-answers", "number of first answers the reply delay holds for (default: all)"),
        text("light", "backlight level (default 255)"),
        text("light-reply", "text answered to \"light\" instead of the level"),
        text("where-text", "answer to \"where\""),
        text("reset-text", "answer to \"reset\""),
        text("log-text", "log served by \"log\""),
        text("log-announce", "log size announced (default: the text's size)"),
        text("config-file", "image served by \"getconfig\" (default: built-in 2576 bytes)"),
        text("config-announce", "size announced to \"getconfig\" (255 refuses)"),
        text("config-send", "image bytes actually sent (default: as announced)"),
        text("setconfig-answer", "answer after a received image: OK (default), CRC? or any text"),
        text("lines-after-checksum", "lines sent after the checksum line (default 1)"),
        text("image-out", "file receiving the last image sent with \"setconfig\""),
        text("leading-nul", "number of first reply lines that start with a NUL byte"),
        text("unanswered", "number of first commands whose answers are never sent"),
        text("vanish-after", "exit after this many image bytes of a transfer"),
        text("record", "file to which every received byte is appended (both modes)"),
        text("line-rate",
             "carry the bytes of both directions no faster than a serial line of "
             "this many baud, 10 bits a byte, in packets of up to 64 bytes "
             "(both modes); 0 (default): at once"),
        text("flash-out",
             "file receiving the flash content (512 KB) at every processor reset "
             "and at exit, once the boot loader has run"),
        text("boot-log", "file receiving one line per boot-loader command"),
        text("presence-file",
             "file that exists while the controller's port is listed on the bus "
             "(created at start)"),
        text("reenumerate-delay-ms",
             "after a reset that starts the controller, its port leaves the bus "
             "(the presence file is removed) and is listed again after this many "
             "ms; \"never\": it stays away. Default: it stays listed"),
        QCommandLineOption(QStringLiteral("silent"), QStringLiteral("never answer")),
        QCommandLineOption(QStringLiteral("garbage"), QStringLiteral("answer garbage lines")),
        QCommandLineOption(QStringLiteral("corrupt-readback"),
                           QStringLiteral("the boot loader reads the first flash byte back "
                                          "inverted, so verification fails")),
        QCommandLineOption(QStringLiteral("silent-boot-loader"),
                           QStringLiteral("the boot loader never answers")),
    });
    // process() deals with --help, an unknown option and a missing value itself, by printing a
    // text and ending the process, so these cases do not reach the code below.
    parser.process(arguments);

    SimulatorOptions &o = *options;
    o.versionText = toBytes(parser, QStringLiteral("version-text"), o.versionText);
    // The two flags record that the option was given, because the value alone cannot tell: an
    // announced size of 0 and an empty light reply are both accepted.
    o.hasLogAnnounce = parser.isSet(QStringLiteral("log-announce"));
    o.hasLightReply = parser.isSet(QStringLiteral("light-reply"));
    o.lightReply = toBytes(parser, QStringLiteral("light-reply"), o.lightReply);
    o.whereText = toBytes(parser, QStringLiteral("where-text"), o.whereText);
    o.resetText = toBytes(parser, QStringLiteral("reset-text"), o.resetText);
    o.logText = toBytes(parser, QStringLiteral("log-text"), o.logText);
    o.setConfigAnswer = toBytes(parser, QStringLiteral("setconfig-answer"), o.setConfigAnswer);
    // value() gives an empty string for an absent option without a default, so an empty file name
    // means that the option was not used.
    o.configFile = parser.value(QStringLiteral("config-file"));
    o.imageOutFile = parser.value(QStringLiteral("image-out"));
    o.recordFile = parser.value(QStringLiteral("record"));
    o.flashOutFile = parser.value(QStringLiteral("flash-out"));
    o.bootLogFile = parser.value(QStringLiteral("boot-log"));
    o.corruptReadback = parser.isSet(QStringLiteral("corrupt-readback"));
    o.silentBootLoader = parser.isSet(QStringLiteral("silent-boot-loader"));
    o.silent = parser.isSet(QStringLiteral("silent"));
    o.garbage = parser.isSet(QStringLiteral("garbage"));

    // toInt() fills an int while the field is a qint64, so the number goes through a local that
    // starts at the field's default, -1.
    int vanishAfter = -1;
    // The chain stops at the first number that fails, so a single message is printed and the later
    // options are not converted: with "--light x --line-rate 9600", lineRate keeps its earlier
    // value.
    const bool numbersOk = toInt(parser, QStringLiteral("version-delay"), &o.versionDelayMs)
        && toInt(parser, QStringLiteral("reply-delay"), &o.replyDelayMs)
        && toInt(parser, QStringLiteral("delayed-answers"), &o.delayedAnswers)
        && toInt(parser, QStringLiteral("light"), &o.lightLevel)
        && toInt(parser, QStringLiteral("log-announce"), &o.logAnnounce)
        && toInt(parser, QStringLiteral("config-announce"), &o.configAnnounce)
        && toInt(parser, QStringLiteral("config-send"), &o.configSend)
        && toInt(parser, QStringLiteral("lines-after-checksum"), &o.linesAfterChecksum)
        && toInt(parser, QStringLiteral("leading-nul"), &o.leadingNulReplies)
        && toInt(parser, QStringLiteral("unanswered"), &o.unansweredCommands)
        && toInt(parser, QStringLiteral("vanish-after"), &vanishAfter)
        && toInt(parser, QStringLiteral("line-rate"), &o.lineRate);
    o.vanishAfter = vanishAfter;
    o.presenceFile = parser.value(QStringLiteral("presence-file"));
    // Giving the option at all makes the port leave the bus; its value only decides when the port
    // returns.
    o.leavesOnReset = parser.isSet(QStringLiteral("reenumerate-delay-ms"));
    // "never" is not a number, so it skips the conversion and leaves reenumerateDelayMs at its
    // default, kNeverReenumerates. Testing numbersOk first avoids a second message after an
    // earlier failure.
    if (numbersOk && o.leavesOnReset
        && parser.value(QStringLiteral("reenumerate-delay-ms")) != QLatin1String("never")) {
        int delay = 0;
        if (!toInt(parser, QStringLiteral("reenumerate-delay-ms"), &delay))
            return false;
        // -1 already stands for a port that stays away, so a negative number cannot serve as a
        // delay. 0 passes, and "1500" is stored as 1500 ms.
        if (delay < 0) {
            std::fprintf(stderr, "taloxsim: --reenumerate-delay-ms cannot be negative\n");
            return false;
        }
        o.reenumerateDelayMs = delay;
    }
    // 0 passes, as it means no speed limit.
    if (numbersOk && o.lineRate < 0) {
        std::fprintf(stderr, "taloxsim: --line-rate cannot be negative\n");
        return false;
    }
    return numbersOk;
}
