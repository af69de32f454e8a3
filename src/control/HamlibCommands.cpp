/*
 * Holds a constant table of rigctld commands with their argument counts and finds the row a word
 * names. The line parser turns to it when a word has no row in the port's own command table: the
 * count tells it how many following words belong to the refused command, so they are not read as
 * commands themselves. Nothing here is changed at run time, so the pointers and the span handed
 * out stay valid for the whole program.
 */
#include "control/HamlibCommands.h"

#include <array>

namespace qb::control {
namespace {

// As rigctl 4.5 lists them ('?' in its list: no letter), the arguments it reads for each.
constexpr auto kCommands = std::to_array<HamlibCommand>({
    {'K', "set_split_freq_mode", 3},
    {'k', "get_split_freq_mode", 0},
    {'N', "set_ts", 1},
    {'n', "get_ts", 0},
    {'U', "set_func", 2},
    {'u', "get_func", 1},
    {'P', "set_parm", 2},
    {'p', "get_parm", 1},
    {'G', "vfo_op", 1},
    {'g', "scan", 2},
    {'A', "set_trn", 1},
    {'a', "get_trn", 0},
    {'R', "set_rptr_shift", 1},
    {'r', "get_rptr_shift", 0},
    {'O', "set_rptr_offs", 1},
    {'o', "get_rptr_offs", 0},
    {'C', "set_ctcss_tone", 1},
    {'c', "get_ctcss_tone", 0},
    {'D', "set_dcs_code", 1},
    {'d', "get_dcs_code", 0},
    {0, "set_ctcss_sql", 1},
    {0, "get_ctcss_sql", 0},
    {0, "set_dcs_sql", 1},
    {0, "get_dcs_sql", 0},
    {'E', "set_mem", 1},
    {'e', "get_mem", 0},
    {'H', "set_channel", 1},
    {'h', "get_channel", 2},
    {'B', "set_bank", 1},
    {'_', "get_info", 0},
    {'J', "set_rit", 1},
    {'j', "get_rit", 0},
    {'Z', "set_xit", 1},
    {'z', "get_xit", 0},
    {'Y', "set_ant", 2},
    {'y', "get_ant", 1},
    {0, "set_powerstat", 1},
    {0, "send_dtmf", 1},
    {0, "recv_dtmf", 0},
    {'*', "reset", 1},
    {'w', "send_cmd", kRestOfLine},
    {'W', "send_cmd_rx", 2},
    {'b', "send_morse", kRestOfLine},
    {0, "stop_morse", 0},
    {0, "wait_morse", 0},
    {0, "send_voice_mem", 1},
    {0, "get_dcd", 0},
    {0, "set_twiddle", 1},
    {0, "get_twiddle", 0},
    {0, "uplink", 1},
    {0, "set_cache", 1},
    {0, "get_cache", 0},
    {'2', "power2mW", 3},
    {'4', "mW2power", 3},
    {'1', "dump_caps", 0},
    {'3', "dump_conf", 0},
    {0, "set_vfo_opt", 1},
    {0, "get_vfo_info", 1},
    {0, "get_rig_info", 0},
    {0, "get_vfo_list", 0},
    {0, "get_modes", 0},
    {0, "get_clock", 0},
    {0, "set_clock", 1},
    {0, "halt", 0},
    {0, "pause", 1},
    {0, "password", 1},
    {0, "get_mode_bandwidths", 1},
    {0, "set_separator", 1},
    {0, "get_separator", 0},
    {0, "set_lock_mode", 1},
    {0, "send_raw", 2},
});

} // namespace

std::span<const HamlibCommand> otherHamlibCommands()
{
    return kCommands;
}

// Case matters, since a capital and its small letter are different rows: "U" takes two arguments,
// "u" one. An empty word gives nothing.
const HamlibCommand *otherHamlibCommandOfWord(QByteArrayView word)
{
    // A backslash alone is one character long, so it is looked up as a letter and matches no row.
    const bool longName = word.size() > 1 && word.front() == '\\';
    // A long name without its backslash ends here: "get_func" gives nothing, "\get_func" its row.
    if (!longName && word.size() != 1)
        return nullptr;
    for (const HamlibCommand &command : kCommands) {
        // Letter 0 marks a row without a letter and must never be compared as one.
        if (longName ? word.sliced(1) == QByteArrayView(command.longName)
                     : command.letter != 0 && command.letter == word.front())
            return &command;
    }
    return nullptr;
}

} // namespace qb::control
