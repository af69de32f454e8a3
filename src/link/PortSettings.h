#pragma once
// The port settings as the Preferences dialog edits them and the preferences file keeps them.

#include <QString>

namespace qb {

struct PortSettings
{
    QString portName;              // "PortName"
    int baud = 0;                  // "Baud": position in the baud list, 0..13
    bool xon = false;              // "CheckXon"
    bool cts = false;              // "CheckCTS"
    bool dtr = false;              // "CheckDTR": DTR handshake
    bool dataTerminalReady = true; // "CheckDataTerminalReady": DTR line
    bool requestToSend = true;     // "CheckRequestToSend": RTS line
    int pollTime = 200;            // "PollTime", milliseconds 10..500
    bool showErrors = true;        // "CheckError"
    bool useMK = false;            // "CheckMKTRX": router mode

    bool operator==(const PortSettings &) const = default;
};

namespace portkeys {
inline constexpr const char *PortName = "PortName";
inline constexpr const char *Baud = "Baud";
inline constexpr const char *CheckXon = "CheckXon";
inline constexpr const char *CheckCTS = "CheckCTS";
inline constexpr const char *CheckDTR = "CheckDTR";
inline constexpr const char *CheckDataTerminalReady = "CheckDataTerminalReady";
inline constexpr const char *CheckRequestToSend = "CheckRequestToSend";
inline constexpr const char *PollTime = "PollTime";
inline constexpr const char *CheckError = "CheckError";
inline constexpr const char *CheckMKTRX = "CheckMKTRX";
} // namespace portkeys

inline constexpr int kBaudPositions = 14;
inline constexpr int kMinPollTime = 10;
inline constexpr int kMaxPollTime = 500;
inline constexpr int kDefaultPollTime = 200;
// The baud position start-up hands the router when none is stored: 19200.
inline constexpr int kDefaultRouterBaud = 10;

// The preferences file "Quillbarrow.plist" in the preferences folder.
QString preferencesFilePath();

} // namespace qb
