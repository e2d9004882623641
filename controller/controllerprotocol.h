#pragma once

// What the editor and the controller's firmware agree on over the USB serial
// link: identification, port settings, command texts and line framing, and
// every wait, retry count and block size of the editor's side of the
// exchanges. The controller ends its lines with "\r\n"; the editor sends one
// "\n"-terminated ASCII line per command.

#include <QSerialPort>
#include <QtGlobal>

namespace ControllerProtocol {

// --- Identification: USB ids of the controller's serial port. Port name,
// description and manufacturer are not examined.
constexpr quint16 kVendorId = 0x16D0;
constexpr quint16 kProductId = 0x0A3F;

// --- Port settings: 115200 8N1, no flow control, bytes untranslated.
constexpr qint32 kBaudRate = 115200;
constexpr QSerialPort::DataBits kDataBits = QSerialPort::Data8;
constexpr QSerialPort::Parity kParity = QSerialPort::NoParity;
constexpr QSerialPort::StopBits kStopBits = QSerialPort::OneStop;
constexpr QSerialPort::FlowControl kFlowControl = QSerialPort::NoFlowControl;

// --- Command texts. Commands with an argument are the prefix, the decimal
// number without leading zeros and kLineEnd.
constexpr char kLineEnd = '\n';
constexpr char kVersionCommand[] = "version\n";
constexpr char kLightQueryCommand[] = "light\n";
constexpr char kLightCommandPrefix[] = "light ";
constexpr char kSaveLightCommand[] = "savelight\n";
constexpr char kIdentifyCommand[] = "where\n";
constexpr char kSpiCommandPrefix[] = "spi ";
constexpr char kResetCommand[] = "reset\n";
constexpr char kPageCommandPrefix[] = "page ";
constexpr char kLogCommand[] = "log\n";
constexpr char kGetConfigCommand[] = "getconfig\n";
constexpr char kSetConfigCommand[] = "setconfig\n"; // followed by the length line

// --- Replies to the configuration upload, compared byte for byte.
constexpr char kReplyOk[] = "OK\r\n";
constexpr char kReplyChecksumRequest[] = "CRC?\r\n";
// Announced size of a configuration the controller refuses to give.
constexpr int kRefusedSize = 255;

// --- Line query (version, light, getconfig, log).
constexpr int kQueryAttempts = 10;
constexpr int kQueryWriteWaitMs = 1000;
constexpr int kQueryDataWaitMs = 500;
constexpr int kReplyLineBufferSize = 256; // a line of at most 255 bytes plus the terminator
constexpr int kReplyLineMaxBytes = kReplyLineBufferSize - 1;
// A command sent again after its wait ran out is answered once per sending
// by a slow controller: the answers after the one taken are read and
// dropped as long as each arrival follows the last within this wait.
constexpr int kLateAnswerWaitMs = 1000;
// Once that wait has run out: a pass of the event loop for a notice of data
// that came just in time, before the late answers are given up.
constexpr int kLateAnswerLastLookMs = 0;

// --- Draining after the version and light queries.
constexpr int kVersionDrainWaitMs = 300;
constexpr qint64 kVersionDrainChunkBytes = 1024;
constexpr int kLightDrainWaitMs = 100;
// Backlight level assumed when the controller gives no usable answer.
constexpr int kLightFallbackLevel = 255;

// --- Counted reads (configuration image, log): the whole wait, counted from
// its start.
constexpr int kCountedReadLimitMs = 5000;
constexpr int kPercent = 100;

// --- Configuration upload.
constexpr int kSetConfigDrainWaitMs = 50;
constexpr int kSetConfigHeaderWriteWaitMs = 300;
constexpr int kSetConfigPauseMs = 20;
constexpr int kSetConfigBlockBytes = 128;
constexpr int kSetConfigBlockWriteWaitMs = 1500;
constexpr int kSetConfigAnswerWaitMs = 3000;
constexpr int kSetConfigLineWaitMs = 100;
constexpr int kChecksumWriteWaitMs = 1000;
constexpr int kAfterChecksumWaitMs = 10000;

// Outcomes of the upload as the window logs them after "sendConfiguration : ".
constexpr char kOutcomeOk[] = "OK";
constexpr char kOutcomeTimeout[] = "Timeout";

// --- Short commands: how long to wait for each to be written.
constexpr int kLightWriteWaitMs = 300;
constexpr int kSaveLightWriteWaitMs = 300;
constexpr int kIdentifyWriteWaitMs = 1000;
constexpr int kSpiWriteWaitMs = 300;
constexpr int kPageWriteWaitMs = 100;
constexpr int kResetAnswerWaitMs = 500;

// --- Boot-loader touch before a flash: the port opened at this rate and held
// open for a moment restarts the controller into its boot loader.
constexpr qint32 kBootLoaderTouchBaudRate = 1200;
constexpr int kBootLoaderTouchMs = 500;

} // namespace ControllerProtocol
