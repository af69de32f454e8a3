#!/usr/bin/env python3
"""CHIRP's own code as the peer of the CHIRP CSV tests: the installed package (Debian's `chirp`)
writes, reads and saves its generic CSV files here.

usage:
  chirp_peer.py write LIST OUT         LIST's memories saved by CHIRP's generic CSV driver
  chirp_peer.py write-newer LIST OUT   the same memories in the columns of CHIRP's newer files
  chirp_peer.py read FILE              the memories CHIRP loads from FILE, as JSON lines
  chirp_peer.py read-as older|newer FILE
                                       the same, read by the installed driver as CHIRP's versions
                                       without (older) or with (newer) the columns CrossMode and
                                       RxDtcsCode read a file
  chirp_peer.py resave IN OUT          IN loaded and saved again by CHIRP
  chirp_peer.py read-radio PORT N...   memories N (CHIRP's numbering) as CHIRP's IC-7000 driver
                                       reads them from the radio on the serial port PORT
LIST is "repeaters" (a RepeaterBook-like list) or "handheld" (a handheld's export: tones, DTCS,
cross modes, odd splits, skips, long names, modes the IC-7000 lacks).
Exits 2 when CHIRP is not installed, saying so.
"""
import json
import sys

try:
    import serial
    from chirp import bitwise, chirp_common
    from chirp.drivers import generic_csv, icomciv
except ImportError as error:
    print(f'CHIRP is not installed (Debian package chirp): {error}', file=sys.stderr)
    sys.exit(2)

NEWER_COLUMNS = ['Location', 'Name', 'Frequency', 'Duplex', 'Offset', 'Tone', 'rToneFreq',
                 'cToneFreq', 'DtcsCode', 'DtcsPolarity', 'RxDtcsCode', 'CrossMode', 'Mode',
                 'TStep', 'Skip', 'Power', 'Comment', 'URCALL', 'RPT1CALL', 'RPT2CALL', 'DVCODE']


def memory(number, name, freq, **values):
    mem = chirp_common.Memory()
    mem.number = number
    mem.name = name
    mem.freq = freq
    for key, value in values.items():
        setattr(mem, key, value)
    return mem


def repeaters():
    return [
        memory(1, 'GB3WH', 145725000, duplex='-', offset=600000, tmode='Tone', rtone=118.8,
               comment='Swindon'),
        memory(2, 'GB3BN', 145650000, duplex='-', offset=600000, tmode='TSQL', ctone=71.9),
        memory(3, 'GB3OX', 433025000, duplex='+', offset=1600000, tmode='Tone', rtone=82.5),
        memory(4, 'GB3CF', 430925000, duplex='+', offset=7600000, tmode='DTCS', dtcs=73,
               dtcs_polarity='NN'),
        memory(5, 'K6ABC', 147330000, duplex='+', offset=600000, tmode='Tone', rtone=100.0,
               mode='NFM', skip='S'),
        memory(6, 'DSTAR', 145375000, duplex='-', offset=600000, mode='DV'),
        memory(7, 'WIDE', 446000000, tmode='TSQL', ctone=88.5, rtone=88.5),
    ]


def handheld():
    return [
        memory(0, 'Calling', 145500000),
        memory(1, 'Low tone', 145550000, tmode='TSQL', rtone=67.0, ctone=67.0),
        memory(2, 'DCS pair', 438500000, duplex='-', offset=7600000, tmode='DTCS', dtcs=754,
               dtcs_polarity='RN'),
        memory(3, 'Cross', 145600000, tmode='Cross', cross_mode='Tone->Tone', rtone=77.0,
               ctone=88.5),
        memory(4, 'Satellite', 145900000, duplex='split', offset=435100000, mode='FM'),
        memory(5, 'Scanned', 7074000, mode='USB', skip='S'),
        memory(6, 'A name longer than nine', 28500000, mode='USB'),
        memory(7, 'Priority', 14230000, mode='USB', skip='P'),
        memory(8, 'Air', 118700000, mode='AM'),
        memory(9, 'Broadcast', 98500000, mode='WFM'),
        memory(10, 'Marine', 156800000, tmode='TSQL-R', ctone=100.0),
        memory(11, 'GMRS', 462562500),
        memory(12, 'Digital', 145300000, mode='DMR'),
        memory(13, 'Reverse', 145700000, duplex='off'),
        memory(14, 'Odd tone', 145800000, tmode='Tone', rtone=62.5),
        memory(15, 'CW', 10116000, mode='CW'),
        memory(16, 'Sent DCS', 145650000, tmode='Cross', cross_mode='DTCS->', dtcs=23),
        memory(17, 'Heard tone', 145675000, tmode='Cross', cross_mode='->Tone', ctone=100.0),
        memory(18, 'Tone DCS', 145700000, tmode='Cross', cross_mode='Tone->DTCS', rtone=88.5,
               rx_dtcs=32),
        memory(19, 'AM narrow', 27025000, mode='NAM'),
        memory(600, 'Beyond', 145800000),
    ]


LISTS = {'repeaters': repeaters, 'handheld': handheld}


def newer_row(mem):
    """A memory as CHIRP's newer versions write it: their to_csv, field by field."""
    return [
        '%i' % mem.number, '%s' % mem.name, chirp_common.format_freq(mem.freq),
        '%s' % mem.duplex, chirp_common.format_freq(mem.offset), '%s' % mem.tmode,
        '%.1f' % mem.rtone, '%.1f' % mem.ctone, '%03i' % mem.dtcs, '%s' % mem.dtcs_polarity,
        '%03i' % mem.rx_dtcs, '%s' % mem.cross_mode, '%s' % mem.mode,
        '%.2f' % mem.tuning_step, '%s' % mem.skip, '', '%s' % mem.comment, '', '', '', '']


def write(name, out):
    radio = generic_csv.CSVRadio(None)
    radio.memories = []
    for mem in LISTS[name]():
        radio.set_memory(mem)
    radio.save(out)


def write_newer(name, out):
    import csv
    with open(out, 'w', newline='') as f:
        writer = csv.writer(f)
        writer.writerow(NEWER_COLUMNS)
        for mem in LISTS[name]():
            writer.writerow(newer_row(mem))


# The columns CHIRP's newer drivers read beyond those of the older ones, as they read them.
NEWER_ATTRIBUTES = {'RxDtcsCode': (int, 'rx_dtcs'), 'CrossMode': (str, 'cross_mode')}


def load(path, columns=None):
    """CHIRP's generic CSV driver loading the file. Its load() opens the file in mode "rU", which
    Python 3.11 no longer has ("U" was a no-op since Python 3.0): the file is opened here as that
    mode meant, and the driver's own reader reads it. columns "older" or "newer" make the driver
    read the columns of CHIRP's older or newer versions, whichever version is installed."""
    radio = generic_csv.CSVRadio(None)
    if columns is not None:
        attributes = {name: value for name, value in radio.ATTR_MAP.items()
                      if name not in NEWER_ATTRIBUTES}
        if columns == 'newer':
            attributes.update(NEWER_ATTRIBUTES)
        radio.ATTR_MAP = attributes
    radio._filename = path
    radio._blank()
    with open(path, 'r') as f:
        radio._load(f)
    return radio


def read(path, columns=None):
    radio = load(path, columns)
    # CHIRP's IC-7000 driver, without a radio: its numbering of the memories.
    ic7000 = icomciv.Icom7000Radio(None)
    for error in radio.errors:
        print(json.dumps({'error': error}))
    for mem in radio.memories:
        if mem.empty:
            continue
        low, high = ic7000.get_features().memory_bounds
        channel, bank = ic7000.mem_to_ch_bnk(mem.number) \
            if low <= mem.number <= high else (None, None)
        print(json.dumps({
            'number': mem.number, 'bank': bank, 'channel': channel, 'name': mem.name,
            'freq': mem.freq, 'duplex': mem.duplex, 'offset': mem.offset, 'tmode': mem.tmode,
            'rtone': mem.rtone, 'ctone': mem.ctone, 'dtcs': mem.dtcs, 'rx_dtcs': mem.rx_dtcs,
            'dtcs_polarity': mem.dtcs_polarity, 'cross_mode': mem.cross_mode,
            'mode': mem.mode, 'skip': mem.skip}))


def read_radio(port, numbers):
    """CHIRP's IC-7000 driver reading memories from the radio, as CHIRP's "Download from radio"
    does. Its memory shows one tone mode, the receive side's, and of the transmit side only the
    frequency; the transmit side's tones ("tx") are as the driver's own record of the IC-7000's
    memory decodes them from the same answer, asked again."""
    pipe = serial.Serial(port, baudrate=icomciv.Icom7000Radio.BAUD_RATE, timeout=1)
    radio = icomciv.Icom7000Radio(pipe)
    tmodes = radio.get_features().valid_tmodes
    for number in numbers:
        mem = radio.get_memory(number)
        found = {'number': number, 'empty': mem.empty}
        if not mem.empty:
            found.update({
                'name': mem.name, 'freq': mem.freq, 'duplex': mem.duplex, 'offset': mem.offset,
                'mode': mem.mode, 'tmode': mem.tmode, 'rtone': mem.rtone, 'ctone': mem.ctone,
                'dtcs': mem.dtcs, 'dtcs_polarity': mem.dtcs_polarity})
            frame = radio._classes['mem']()
            frame.set_location(*radio.mem_to_ch_bnk(number))
            radio._send_frame(frame)
            record = radio._recv_frame(frame).get_obj()
            found['tx'] = {
                'split': bool(record.spl), 'freq': int(record.freq_tx),
                'tmode': tmodes[record.tmode_tx], 'rtone': int(record.rtone_tx) / 10.0,
                'ctone': int(record.ctone_tx) / 10.0, 'dtcs': bitwise.bcd_to_int(record.dtcs_tx)}
        print(json.dumps(found), flush=True)
    pipe.close()


def resave(source, out):
    load(source).save(out)


def main(argv):
    if len(argv) == 4 and argv[1] == 'write':
        write(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == 'write-newer':
        write_newer(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == 'read':
        read(argv[2])
    elif len(argv) == 4 and argv[1] == 'read-as' and argv[2] in ('older', 'newer'):
        read(argv[3], argv[2])
    elif len(argv) >= 4 and argv[1] == 'read-radio':
        read_radio(argv[2], [int(number) for number in argv[3:]])
    elif len(argv) == 4 and argv[1] == 'resave':
        resave(argv[2], argv[3])
    else:
        print(__doc__, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
